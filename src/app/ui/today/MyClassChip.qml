import QtQuick
import QuillMark

// One class of My classes: a pill in the class's tint with its colour swatch and name; it opens
// the class form on that class (the host answers `activated`).
PressButton {
    id: chip

    required property int index
    required property string id
    required property string name
    required property int colour

    height: 46
    outlineRadius: 23
    bodyColor: Theme.classTint(chip.colour, Theme.dark)
    borderWidth: Theme.dark || hovered ? 1 : 0
    borderColor: hovered ? Theme.lineStrong : Theme.highlight
    Accessible.name: RecordName.of("Edit", chip.name, "class")

    Rectangle {
        x: 16
        y: 17
        width: 12
        height: 12
        radius: 3
        color: Theme.classListColor(chip.colour)
        Accessible.ignored: true
    }
    Text {
        x: 38
        width: Math.max(0, chip.width - 38 - 18)
        height: 46
        verticalAlignment: Text.AlignVCenter
        text: chip.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: 16
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
