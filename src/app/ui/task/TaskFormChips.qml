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

            delegate: PressButton {
                id: chip

                required property string key
                required property string label
                readonly property bool isSelected: chip.key === chips.selected

                width: chipLabel.implicitWidth + 24
                height: 30
                outlineRadius: 15
                Accessible.role: Accessible.RadioButton
                Accessible.name: chips.heading + ": " + chip.label
                Accessible.checkable: true
                Accessible.checked: chip.isSelected
                onActivated: chips.chosen(chip.key)

                Rectangle {
                    anchors.fill: parent
                    radius: 15
                    color: chip.isSelected ? Theme.accent : (chip.hovered ? Theme.accentTint : Theme.chip)
                }
                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    text: chip.label
                    textFormat: Text.PlainText
                    color: chip.isSelected ? Theme.onAccent : Theme.chipInk
                    font.pixelSize: 13
                    font.weight: 600
                }
            }
        }
    }
}
