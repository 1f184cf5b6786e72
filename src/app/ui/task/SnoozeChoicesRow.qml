pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// "Not now": one chip per snooze choice; the chip's place in the list is the choice.
Column {
    id: block

    required property taskDetail detail

    signal snooze(int index)

    spacing: 8

    PlanText {
        width: parent.width
        text: "Not now"
        pixels: 13.5
        font.weight: 600
    }
    Row {
        spacing: 8
        height: 36

        Repeater {
            model: block.detail.snoozeChoices
            delegate: ChoiceChip {
                required property int index
                required property var model
                text: model.text
                checkable: false
                Accessible.name: "Snooze: " + text
                onActivated: block.snooze(index)
            }
        }
    }
}
