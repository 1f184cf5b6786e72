import QtQuick
import QuillMark

// The 2 px keyboard-focus ring of the window's buttons.
Rectangle {
    color: Qt.rgba(0, 0, 0, 0)
    border.width: 2
    border.color: Theme.accentInk
    Accessible.ignored: true
}
