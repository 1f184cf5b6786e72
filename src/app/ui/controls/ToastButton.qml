import QtQuick
import QuillMark

// A round-ended button of the undo toast: white wash on hover.
PressButton {
    id: button

    height: 44
    outlineRadius: 22

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: button.hovered ? Theme.toastHover : Qt.rgba(0, 0, 0, 0)
    }
}
