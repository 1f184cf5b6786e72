pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// A fixed view choice of the Tasks page as a row of chips: `keys` and `labels` side by side.
Column {
    id: choice

    required property string heading
    required property list<string> keys
    required property list<string> labels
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
    Row {
        spacing: 6

        Repeater {
            model: choice.keys

            delegate: ChoiceChip {
                id: chip

                required property string modelData
                required property int index
                readonly property string key: chip.modelData
                readonly property string label: choice.labels[chip.index] ?? ""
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
