pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// A row of choice chips of the task form, under an optional heading, in a 40 px strip that
// scrolls sideways when the chips are wider than the lane. A chip shows the form's choice; a
// pick only reports the chip's key, and the look follows the rebuilt form.
Column {
    id: strip

    // Heading above the strip; none when empty (the type row has none).
    property string heading
    required property RowModel choices
    required property string selected
    // Whether the strip scrolls sideways; false lays the chips out in a plain row that makes
    // the form's content wider instead (the due shortcuts).
    property bool scrolls: true
    // The chips side by side; a scrolling strip estimates it until it has made every chip.
    readonly property real rowWidth: strip.scrolls ? lane.contentWidth : plain.implicitWidth

    signal chosen(string key)

    spacing: 10
    // A section hidden and shown again (repeat, estimate) starts at its first chip, as it did
    // when the form opened.
    onVisibleChanged: if (strip.visible && strip.scrolls) lane.toStart()

    Text {
        visible: strip.heading.length > 0
        width: strip.width
        text: strip.heading
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Theme.typeBlockHeading
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    // A class per chip can make hundreds: the scrolling strip makes those in view.
    InViewStrip {
        id: lane
        visible: strip.scrolls
        width: Math.min(strip.width, lane.contentWidth)
        height: 40
        spacing: 8
        model: strip.scrolls ? strip.choices : null
        delegate: chip
    }
    Row {
        id: plain
        visible: !strip.scrolls
        spacing: 8

        Repeater {
            model: strip.scrolls ? null : strip.choices
            delegate: chip
        }
    }

    Component {
        id: chip

        ChoiceChip {
            id: choice

            required property int index
            required property string key
            required property string label

            objectName: "formChip"
            // The scrolling strip leads Tab from chip to chip; the plain row leaves it to the
            // focus chain.
            activeFocusOnTab: !strip.scrolls
            // Kept by the strip for reuse, a chip is hidden until it shows another choice.
            ReusedRow {
                id: choiceReuse
                row: choice
            }

            text: choice.label
            widest: strip.scrolls ? strip.width : Infinity
            selected: choice.key === strip.selected
            onActivated: strip.chosen(choice.key)
        }
    }
}
