import QtQuick
import QtQuick.Layouts
import QuillMark

// A class of the writing surface's class picker ("Inbox" for none): a pill filled with the
// accent while it is the open note's class. It never selects itself: the note moves, and the
// rebuilt record selects it.
Pressable {
    id: chip

    property string label
    property bool selected: false

    implicitWidth: Math.ceil(name.implicitWidth) + 28
    implicitHeight: Theme.chipHeight
    Layout.minimumHeight: Theme.chipHeight
    Layout.maximumHeight: 36
    radius: Theme.radiusChip
    originHeight: 36
    bodyColor: selected ? Theme.brandStrong : hovered ? Theme.track : Theme.inset
    borderColor: Theme.line
    borderWidth: Theme.dark && !selected ? 1 : 0
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    Behavior on bodyColor {
        ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
    }

    Text {
        id: name
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        color: chip.selected ? Theme.white : Theme.ink
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
