import QtQuick
import QuillMark

// A value the line suggests: the check half keeps it in the draft, the cross half drops it.
Rectangle {
    id: chip

    required property string valueLabel
    required property string fieldLabel
    required property int field

    signal keep(int field)
    signal drop(int field)

    implicitWidth: keep.width + 34 + 8
    implicitHeight: 40
    radius: 20
    color: "transparent"
    border.width: 1.5
    border.color: Theme.accent
    Accessible.ignored: true

    Pressable {
        id: keep
        x: 4
        width: value.implicitWidth + 44
        height: 40
        radius: 18
        // The part under the pointer is filled at once, not faded in.
        bodyColor: hovered ? Theme.accentSoft : "transparent"
        Accessible.name: "Keep the suggested " + chip.fieldLabel + ": " + chip.valueLabel
        onActivated: chip.keep(chip.field)

        Icon {
            x: 12
            y: 13
            kind: IconKind.Check
            size: 14
            color: Theme.accent
        }
        Text {
            id: value
            x: 34
            height: 40
            verticalAlignment: Text.AlignVCenter
            text: chip.valueLabel
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Pressable {
        x: 4 + keep.width
        width: 34
        height: 40
        radius: 17
        bodyColor: hovered ? Theme.accentSoft : "transparent"
        Accessible.name: "Drop the suggested " + chip.fieldLabel
        onActivated: chip.drop(chip.field)

        Icon {
            x: 10
            y: 13
            kind: IconKind.Close
            size: 14
            color: Theme.muted
        }
    }
}
