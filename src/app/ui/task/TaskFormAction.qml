import QtQuick
import QuillMark

// A pill button of the task form: filled for the main action, quiet otherwise.
PressButton {
    id: action

    required property string label
    property bool primary: false
    property bool danger: false

    width: actionLabel.implicitWidth + 40
    height: 40
    outlineRadius: 20
    Accessible.name: action.label

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: action.primary ? Theme.accent
             : action.danger ? (action.hovered ? Theme.dangerSoft : Theme.card)
             : (action.hovered ? Theme.accentTint : Theme.accentFaint)
        border.width: action.danger ? 1 : 0
        border.color: Theme.danger
    }
    Text {
        id: actionLabel
        anchors.centerIn: parent
        text: action.label
        color: action.primary ? Theme.onAccent : action.danger ? Theme.dangerInk : Theme.accentInk
        font.pixelSize: 15
        font.weight: 600
    }
}
