import QtQuick
import QuillMark

// The "Plan the work" card: the day to work on the task, apart from its deadline. The field
// starts on the day the application keeps for the task and follows it when that changes;
// what the user types stays while it does not.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
PlanCard {
    id: section

    required property taskDetail detail

    signal workDayTextEdited(string text)
    signal saveWorkDay()
    signal clearWorkDay()
    // The kept day text; the sheet may watch it.
    readonly property string workDayDraft: detail.planDate
    // What the date field shows now.
    readonly property string fieldText: field.shownText

    title: "Plan the work"

    // The day planned shows below the field and its button, where the keyboard is not: a save
    // that plans another day says it in the row's words; one that changes nothing, or is refused
    // (told by the sheet's notice), says nothing.
    function plan() {
        planned.after(() => section.saveWorkDay(), () => section.detail.plannedText)
    }
    ChangeAnnouncement {
        id: planned
    }

    PlanText {
        width: parent.width
        hint: true
        text: "Pick when you want to work on this. Its deadline stays unchanged."
    }
    Item {
        width: parent.width
        height: 40

        TextField {
            id: field
            width: Math.max(72, parent.width - planButton.width - 8)
            height: 40
            fontSize: 15
            label: "Work day"
            placeholderText: "2026-11-24, today or tomorrow"
            text: section.workDayDraft
            onEdited: (typed) => section.workDayTextEdited(typed)
            onAccepted: section.plan()
        }
        PlanPill {
            id: planButton
            anchors.right: parent.right
            text: section.detail.planAction
            onActivated: section.plan()
        }
    }
    Loader {
        width: parent.width
        active: section.detail.plannedText.length > 0
        visible: active
        sourceComponent: plannedRow
    }

    Component {
        id: plannedRow

        PlanRemoveRow {
            text: section.detail.plannedText
            removeName: "Remove the work day"
            bold: true
            onRemove: section.clearWorkDay()
        }
    }
}
