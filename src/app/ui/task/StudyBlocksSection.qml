import QtQuick
import QuillMark

// The "Study time" card: the task's estimate, the planning minutes the student can correct, the
// study blocks suggested for it and those already planned.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
PlanCard {
    id: section
    objectName: "studyTimeCard"

    required property taskDetail detail

    signal removeBlock(string id)
    signal estimateDuration()
    signal clearEstimateOverride()
    signal suggestStudyPlan()
    signal estimateTextEdited(string text)
    signal saveEstimate()
    signal cancelEstimateEdit()
    signal acceptStudyPlan()
    signal clearStudyEdit()

    title: "Study time"

    // The plan's panel goes and the keyboard with it, onto "Adjust"; the blocks it added show
    // below, where the keyboard is not: they are told by the words their rows show. A plan that
    // no longer fits adds none and is told by the sheet's notice instead.
    function acceptPlan() {
        const had = {}
        for (let i = 0; i < section.detail.blocks.count; ++i)
            had[section.detail.blocks.get(i).id] = true
        section.acceptStudyPlan()
        const added = []
        for (let i = 0; i < section.detail.blocks.count; ++i) {
            const block = section.detail.blocks.get(i)
            if (!had[block.id])
                added.push(block.label)
        }
        if (added.length > 0)
            heard.say("Planned: " + added.join("; "))
    }
    Announcement {
        id: heard
    }
    // The keyboard goes to the plan's "Accept plan"; how much of the time fits is told with it,
    // once, as the plan appears.
    function planBlocks() {
        section.suggestStudyPlan()
        if (section.detail.proposalOpen && section.detail.proposalText.length > 0)
            heard.say(section.detail.proposalText)
    }
    // The minutes saved or given back to the suggestion change the lines above, where the
    // keyboard is not (it goes back to "Adjust"): the lines that changed are told in their words.
    function reestimate(action) {
        const lines = () => [section.detail.studyOverrideText, section.detail.studyRemainingText]
        const before = lines()
        action()
        const changed = lines().filter((line, i) => line !== before[i] && line.length > 0)
        if (changed.length > 0)
            heard.say(changed.join(". "))
    }

    Column {
        width: parent.width
        spacing: 4

        PlanText {
            width: parent.width
            text: section.detail.studyTypicalText
            pixels: 14.5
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
            pixels: Theme.typeCaption
        }
        PlanText {
            width: parent.width
            visible: text.length > 0
            hint: true
            text: section.detail.studyOverrideText
            pixels: Theme.typeCaption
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
        sourceComponent: estimateActions
    }
    Loader {
        width: parent.width
        active: section.detail.studyEditing
        visible: active
        sourceComponent: minutesEditor
    }
    PlanText {
        width: parent.width
        visible: section.detail.canPlanBlocks && !section.detail.hasDeadline
        hint: true
        text: "Add a deadline to plan study blocks."
        pixels: Theme.typeCaption
    }
    Loader {
        width: parent.width
        active: section.detail.proposalOpen
        visible: active
        sourceComponent: suggestionPanel
    }
    Repeater {
        model: section.detail.blocks
        delegate: PlanRemoveRow {
            required property idLabel record
            width: parent.width
            text: record.label
            removeName: RecordName.of("Remove block", record.label, "")
            onRemove: section.removeBlock(record.id)
        }
    }

    Component {
        id: estimateActions

        // The pills wrap: beside "Use suggestion", "Plan study blocks" no longer fits a narrow
        // sheet's card.
        Flow {
            spacing: 8

            PlanPill {
                text: "Adjust"
                onActivated: section.estimateDuration()
            }
            PlanPill {
                visible: section.detail.studyOverridden
                text: "Use suggestion"
                onActivated: section.reestimate(() => section.clearEstimateOverride())
            }
            PlanPill {
                visible: section.detail.canPlanBlocks && section.detail.hasDeadline
                filled: true
                icon: IconKind.Calendar
                text: "Plan study blocks"
                onActivated: section.planBlocks()
            }
        }
    }
    Component {
        id: minutesEditor

        StudyMinutesEditor {
            draft: section.detail.studyDraft
            onEdited: (text) => section.estimateTextEdited(text)
            onSave: section.reestimate(() => section.saveEstimate())
            onCancel: section.cancelEstimateEdit()
        }
    }
    Component {
        id: suggestionPanel

        SuggestedBlocksPanel {
            detail: section.detail
            onAccept: section.acceptPlan()
            onCancel: section.clearStudyEdit()
        }
    }
}
