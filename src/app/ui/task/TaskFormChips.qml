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
    readonly property real rowWidth: chips.implicitWidth

    signal chosen(string key)

    spacing: 10

    Text {
        visible: strip.heading.length > 0
        width: strip.width
        text: strip.heading
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: 15
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Flickable {
        id: view
        width: strip.scrolls ? Math.min(strip.width, chips.implicitWidth) : chips.implicitWidth
        height: strip.scrolls ? 40 : 36
        contentWidth: chips.implicitWidth
        contentHeight: Math.max(height, chips.implicitHeight)
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: strip.scrolls && contentWidth > width
        clip: strip.scrolls

        RevealFocus { flickable: view }

        Row {
            id: chips
            spacing: 8

            Repeater {
                model: strip.choices

                delegate: ChoiceChip {
                    id: chip

                    required property string key
                    required property string label

                    text: chip.label
                    selected: chip.key === strip.selected
                    onActivated: strip.chosen(chip.key)
                    // Keyboard focus scrolls the chip into view.
                    onActiveFocusChanged: {
                        if (!activeFocus || !strip.scrolls)
                            return
                        if (chip.x < view.contentX)
                            view.contentX = chip.x
                        else if (chip.x + chip.width > view.contentX + view.width)
                            view.contentX = chip.x + chip.width - view.width
                    }
                }
            }
        }
    }
}
