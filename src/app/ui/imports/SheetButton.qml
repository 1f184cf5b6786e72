import QtQuick
import QuillMark

// A sheet's action button: filled with the accent when it is the main action.
PressButton {
    id: button

    required property string label
    property bool primary: false

    width: buttonText.implicitWidth + 36
    height: 38
    outlineRadius: 19
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 19
        color: !button.enabled ? Theme.chip
             : button.primary ? Theme.accent
             : (button.hovered ? Theme.accentTint : Theme.accentFaint)
    }
    Text {
        id: buttonText
        anchors.centerIn: parent
        text: button.label
        color: !button.enabled ? Theme.muted : (button.primary ? Theme.onAccent : Theme.accentInk)
        font.pixelSize: 14
        font.weight: 600
    }
}
