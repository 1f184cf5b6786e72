import QtQuick
import QuillMark

// A text button of a form sheet; `strong` for the main action, `danger` for a delete.
PressButton {
    id: button

    required property string label
    property bool strong: false
    property bool danger: false
    property bool enabledAction: true

    width: text.implicitWidth + 36
    height: 40
    outlineRadius: 20
    opacity: enabledAction ? 1 : 0.5
    Accessible.name: button.label

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: button.danger ? Theme.dangerSoft
                             : button.strong ? Theme.accent
                                             : (button.hovered ? Theme.accentTint : Theme.accentFaint)
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: button.label
        color: button.danger ? Theme.dangerInk : button.strong ? Theme.onAccent : Theme.accentInk
        font.pixelSize: 15
        font.weight: 600
        textFormat: Text.PlainText
    }
}
