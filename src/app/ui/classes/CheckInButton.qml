import QtQuick
import QuillMark

// A full-width 50 px answer of the check-in: filled with the accent gradient, or bordered.
Pressable {
    id: button

    required property string text
    property bool filled: true

    readonly property color ink: filled ? Theme.white : Theme.ink

    implicitWidth: label.implicitWidth + 40
    implicitHeight: 50
    height: 50
    radius: 25
    bodyColor: filled ? "transparent" : Theme.card
    borderColor: filled ? "transparent" : Theme.line
    borderWidth: filled ? 0 : 1
    accentFill: filled
    hoverTint: true
    tintColor: ink
    Accessible.name: text
    Accessible.ignored: !visible

    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        color: button.ink
        font.pixelSize: 16
        font.weight: 600
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
