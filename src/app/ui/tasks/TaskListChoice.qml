pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One view choice of the Tasks page as a row of chips over a (key, label) list model.
Column {
    id: choice

    required property string heading
    required property RowModel choices
    required property string selected

    signal chosen(string key)

    spacing: 6

    Text {
        textFormat: Text.PlainText
        text: choice.heading
        color: Theme.muted
        font.pixelSize: 13
        font.weight: 600
    }
    Flow {
        width: choice.width
        spacing: 6

        Repeater {
            model: choice.choices

            delegate: ChoiceChip {
                id: chip

                required property string key
                required property string label
                readonly property bool isSelected: chip.key === choice.selected

                text: chip.label
                selected: chip.isSelected
                Accessible.role: Accessible.RadioButton
                Accessible.name: choice.heading + ": " + chip.label
                onActivated: choice.chosen(chip.key)
            }
        }
    }
}
