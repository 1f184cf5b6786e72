pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The "Study time" card: the task's estimate, the planning minutes the student can correct, the
// study blocks suggested for it and those already planned.
PlanCard {
    id: section

    readonly property taskDetail detail: TaskDetailActions.taskDetail

    title: "Study time"

    Column {
        width: parent.width
        spacing: 4

        PlanText {
            width: parent.width
            text: section.detail.studyTypicalText
            font.pixelSize: 14
            font.weight: 600
        }
        PlanText {
            width: parent.width
            hint: true
            text: section.detail.studyReserveText
        }
        PlanText {
            width: parent.width
            hint: true
            text: section.detail.studyWhy
            font.pixelSize: 13
        }
        PlanText {
            width: parent.width
            visible: text.length > 0
            hint: true
            text: section.detail.studyOverrideText
            font.pixelSize: 13
        }
        PlanText {
            width: parent.width
            text: section.detail.studyRemainingText
            color: Theme.accentInk
            font.weight: 600
        }
    }
    Loader {
        width: parent.width
        active: !section.detail.studyEditing
        visible: active
        sourceComponent: Row {
            spacing: 8

            PlanPill {
                text: "Adjust"
                onActivated: TaskDetailActions.estimateDuration()
            }
            PlanPill {
                visible: section.detail.studyOverridden
                text: "Use suggestion"
                onActivated: TaskDetailActions.clearEstimateOverride()
            }
            PlanPill {
                visible: section.detail.canPlanBlocks && section.detail.hasDeadline
                filled: true
                icon: IconKind.Calendar
                text: "Plan study blocks"
                onActivated: TaskDetailActions.suggestStudyPlan()
            }
        }
    }
    Loader {
        width: parent.width
        active: section.detail.studyEditing
        visible: active
        sourceComponent: StudyMinutesEditor { draft: section.detail.studyDraft }
    }
    PlanText {
        width: parent.width
        visible: section.detail.canPlanBlocks && !section.detail.hasDeadline
        hint: true
        text: "Add a deadline to plan study blocks."
        font.pixelSize: 13
    }
    Loader {
        width: parent.width
        active: section.detail.proposalOpen
        visible: active
        sourceComponent: SuggestedBlocksPanel { detail: section.detail }
    }
    Repeater {
        model: section.detail.blocks
        delegate: PlanRemoveRow {
            required property idLabel record
            width: section.width - 36
            text: record.label
            removeName: "Remove block " + record.label
            onRemove: TaskDetailActions.updateStudyBlock(record.id)
        }
    }
}
