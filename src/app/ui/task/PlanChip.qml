import QtQuick
import QuillMark

// A 36 px chip of the reminders section (a lead or a snooze choice): as wide as its label plus
// 28 px; filled with the accent while `chosen`, otherwise the inset surface with a faint border in
// dark mode.
Pressable {
    id: chip

    property string caption
    property bool chosen: false

    implicitHeight: Theme.chipHeight
    height: Theme.chipHeight
    implicitWidth: label.implicitWidth + 28
    width: implicitWidth
    radius: Theme.radiusChip
    bodyColor: chosen ? Theme.brandStrong : (hovered ? Theme.track : Theme.inset)
    borderColor: !chosen && Theme.dark ? Theme.highlight : "transparent"
    borderWidth: !chosen && Theme.dark ? 1 : 0
    Accessible.name: caption
    Behavior on bodyColor { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.caption
        textFormat: Text.PlainText
        color: chip.chosen ? Theme.white : Theme.ink
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
