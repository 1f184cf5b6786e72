import QtQuick
import QuillMark

// A pill button of the task sheet; `danger` colours it for an action that removes something.
PressButton {
    id: button

    required property string label
    property bool danger: false

    width: caption.implicitWidth + 40
    height: 40
    outlineRadius: 20
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: button.danger ? Theme.dangerSoft
                             : (button.hovered ? Theme.accentTint : Theme.accentFaint)
    }
    Text {
        id: caption
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        color: button.danger ? Theme.dangerInk : Theme.accentInk
        font.pixelSize: 15
        font.weight: 600
    }
}
