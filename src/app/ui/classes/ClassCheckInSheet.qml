import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Class check-in"
}
