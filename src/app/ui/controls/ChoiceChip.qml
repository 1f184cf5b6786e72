import QtQuick
import QtQuick.Layouts
import QuillMark

// A 36 px checkable chip of a form's option row: an unselected one lightens while pointed at and
// wears a faint edge in dark mode; at least its label plus 28 px.
// With `checkable` false it is a chip-shaped action (such as "Remove") with no checked state.
Pressable {
    id: chip

    // The shown label (an options entry's label, never its key).
    property string text
    property bool selected: false
    property bool checkable: true
    // Optional leading icon.
    property int icon: IconKind.None
    // The widest the chip may be (a scrolling strip's width): a longer label is cut short
    // inside it.
    property real widest: Infinity

    // Selected: the solid accent with a white label, which reads at 4.5 : 1 or more on both
    // accents in both modes (the dark mode's lighter accent would not carry white), unless the
    // strip gives a pair of its own.
    property color selectedFill: Theme.brandStrong
    property color selectedInk: Theme.white
    // The unselected fill at rest (a chip on the card rather than on the sheet).
    property color restColor: Theme.inset
    readonly property color ink: selected ? selectedInk : Theme.ink
    readonly property real minimumWidth: Math.min(content.implicitWidth + 28, chip.widest)

    implicitHeight: Theme.chipHeight
    implicitWidth: minimumWidth
    Layout.minimumWidth: minimumWidth
    Layout.preferredWidth: minimumWidth
    bodyColor: selected ? selectedFill : (hovered ? Theme.track : restColor)
    // On the dark card the inset fill alone would hardly show where the chip ends.
    borderColor: Theme.highlight
    borderWidth: !selected && Theme.dark ? 1 : 0
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checkable && selected
    Behavior on bodyColor { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        Icon {
            visible: chip.icon !== IconKind.None
            kind: chip.icon
            size: 14
            color: chip.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        ChipLabel {
            id: label
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            room: chip.widest - 28 - (chip.icon !== IconKind.None ? 20 : 0)
            text: chip.text
            color: chip.ink
        }
    }
}
