import QtQuick
import QuillMark

// A small choice button of a form sheet: tinted while selected.
PressButton {
    id: chip

    required property string label
    required property bool selected
    property string accessibleName: label

    width: Math.max(36, text.implicitWidth + 24)
    height: 32
    outlineRadius: 16
    Accessible.name: chip.accessibleName
    Accessible.checkable: true
    Accessible.checked: chip.selected

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: chip.selected ? Theme.accentTint : (chip.hovered ? Theme.accentFaint : Theme.chip)
        border.width: chip.selected ? 1 : 0
        border.color: Theme.accentInk
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? Theme.accentInk : Theme.chipInk
        font.pixelSize: 13
        font.weight: 600
        textFormat: Text.PlainText
    }
}
