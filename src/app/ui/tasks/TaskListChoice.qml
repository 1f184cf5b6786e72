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

            delegate: PressButton {
                id: chip

                required property string key
                required property string label
                readonly property bool isSelected: chip.key === choice.selected

                width: chipLabel.implicitWidth + 24
                height: 30
                outlineRadius: 15
                Accessible.role: Accessible.RadioButton
                Accessible.name: choice.heading + ": " + chip.label
                Accessible.checkable: true
                Accessible.checked: chip.isSelected
                onActivated: choice.chosen(chip.key)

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
