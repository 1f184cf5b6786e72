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
    // The widest the chip may be (its strip's width): a longer name is cut short inside it.
    property real widest: Infinity

    implicitWidth: Math.min(Math.ceil(name.implicitWidth) + 28, chip.widest)
    implicitHeight: Theme.chipHeight
    Layout.minimumHeight: Theme.chipHeight
    Layout.maximumHeight: 36
    radius: Theme.radiusChip
    originHeight: 36
    bodyColor: selected ? Theme.brandStrong : hovered ? Theme.track : Theme.inset
    borderColor: Theme.highlight
    borderWidth: Theme.dark && !selected ? 1 : 0
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    Behavior on bodyColor {
        ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
    }

    ChipLabel {
        id: name
        objectName: "classChipLabel"
        anchors.centerIn: parent
        room: chip.width - 28
        text: chip.label
        color: chip.selected ? Theme.white : Theme.ink
    }
}
