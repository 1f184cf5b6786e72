pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// "Warn me early": a chip per offered lead, on while the lead is among the task's, and the
// sentence that sums the leads up.
Column {
    id: block

    required property taskDetail detail

    signal toggleLead(int index)

    spacing: 8

    PlanText {
        width: parent.width
        text: "Warn me early"
        pixels: 13.5
        font.weight: 600
    }
    Row {
        spacing: 8
        height: 36

        Repeater {
            model: block.detail.leads
            delegate: ChoiceChip {
                required property int index
                required property leadChip record
                text: record.label
                selected: record.on
                onActivated: block.toggleLead(index)
            }
        }
    }
    PlanText {
        width: parent.width
        hint: true
        text: block.detail.leadText
        pixels: Theme.typeCaption
    }
}
