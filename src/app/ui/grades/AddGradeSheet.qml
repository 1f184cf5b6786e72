import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Add grade"
}
