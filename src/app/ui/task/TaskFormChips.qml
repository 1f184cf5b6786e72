pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One choice of the task form drawn as a row of chips: the rows of a (key, label) list model,
// the selected key highlighted. Choosing a chip reports its key.
Column {
    id: chips

    required property string heading
    required property RowModel choices
    required property string selected

    signal chosen(string key)

    spacing: 6

    Text {
        textFormat: Text.PlainText
        text: chips.heading
        color: Theme.muted
        font.pixelSize: 13
        font.weight: 600
    }
    Flow {
        width: parent.width
        spacing: 6

        Repeater {
            model: chips.choices

            delegate: ChoiceChip {
                id: chip

                required property string key
                required property string label
                readonly property bool isSelected: chip.key === chips.selected

                text: chip.label
                selected: chip.isSelected
                Accessible.role: Accessible.RadioButton
                Accessible.name: chips.heading + ": " + chip.label
                onActivated: chips.chosen(chip.key)
            }
        }
    }
}
