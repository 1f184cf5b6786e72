import QtQuick
import QuillMark

// A round-ended button of the undo toast: white wash on hover.
PressButton {
    id: button

    height: Theme.controlHeight
    outlineRadius: 22
    // On the toast's dark fill in either appearance.
    ringColor: Theme.toastInk
    ringGapColor: Theme.toast

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: button.hovered ? Theme.toastHover : Qt.rgba(0, 0, 0, 0)
    }
}
