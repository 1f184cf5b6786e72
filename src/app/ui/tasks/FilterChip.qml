import QtQuick
import QuillMark

// One chip of the view options' CLASS or TYPE row: a 36 px pill, solid accent while its filter
// is the one in effect. The chip keeps no choice: `selected` follows the rebuilt list.
Pressable {
    id: chip

    required property string text
    required property bool selected

    implicitWidth: label.implicitWidth + 28
    implicitHeight: Theme.chipHeight
    width: implicitWidth
    height: Theme.chipHeight
    radius: Theme.radiusChip
    bodyColor: chip.selected ? Theme.brandStrong : chip.hovered ? Theme.track : Theme.inset
    borderColor: Theme.highlight
    borderWidth: Theme.dark && !chip.selected ? 1 : 0
    Accessible.name: chip.text
    Accessible.checkable: true
    Accessible.checked: chip.selected

    Behavior on bodyColor { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        color: chip.selected ? Theme.white : Theme.ink
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
