pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The study blocks just suggested for the task, to take ("Accept plan") or drop ("Cancel").
// A suggestion without a block can only be dropped.
Column {
    id: panel

    required property taskDetail detail

    signal accept()
    signal cancel()

    spacing: 8

    PlanText {
        width: parent.width
        text: "Suggested study blocks"
        wrapMode: Text.NoWrap
        font.weight: 700
    }
    PlanText {
        width: parent.width
        hint: true
        text: panel.detail.proposalText
    }
    Repeater {
        model: panel.detail.proposals
        delegate: PlanText {
            required text
            width: panel.width
        }
    }
    Row {
        spacing: 8

        PlanPill {
            filled: true
            text: "Accept plan"
            enabled: panel.detail.hasProposals
            onActivated: panel.accept()
        }
        PlanPill {
            text: "Cancel"
            onActivated: panel.cancel()
        }
    }
}
