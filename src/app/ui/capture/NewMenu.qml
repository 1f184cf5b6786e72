import QtQuick
import QuillMark

PlaceholderSheet {
    title: "New"
}
