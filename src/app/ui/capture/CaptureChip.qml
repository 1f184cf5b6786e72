import QtQuick
import QuillMark

// A small rounded choice in the quick-add panel: a type, a class, an offered option or a
// keep/drop action. Selected chips are filled with the accent.
PressButton {
    id: chip

    required property string label
    property bool selected: false

    width: chipText.implicitWidth + 24
    height: 30
    outlineRadius: 15
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: chip.selected ? Theme.accent : (chip.hovered ? Theme.accentTint : Theme.chip)
        border.width: 1
        border.color: chip.selected ? Theme.accent : Theme.line
    }
    Text {
        id: chipText
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        color: chip.selected ? Theme.onAccent : Theme.chipInk
        font.pixelSize: 13
        font.weight: 600
    }
}
