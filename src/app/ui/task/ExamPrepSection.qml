import QtQuick
import QuillMark

// The "Exam prep" card of an open exam with a due date: the countdown, the preparation ladder in
// one sentence, the focused minutes against its goal, and the buttons that put the ladder on the
// checklist and plan the next step's day.
PlanCard {
    id: section

    required property taskDetail detail

    signal addExamPrep()
    signal planExamPrep()

    title: "Exam prep"
    trailing: detail.prepCountdown

    PlanText {
        width: parent.width
        hint: true
        text: section.detail.prepPlanText
    }
    Column {
        width: parent.width
        visible: section.detail.prepProgressText.length > 0
        spacing: 6

        ShareBar {
            // The share of the goal focused so far.
            width: parent.width
            height: 8
            share: section.detail.prepProgress
            color: Theme.lineStrong
            fillColor: Theme.brandStrong
            Accessible.name: "Focused minutes"
        }
        PlanText {
            width: parent.width
            hint: true
            text: section.detail.prepProgressText
            pixels: Theme.typeCaption
        }
    }
    Row {
        visible: section.detail.prepCanAdd || section.detail.prepStudyOn.length > 0
        spacing: 8

        PlanPill {
            visible: section.detail.prepCanAdd
            filled: true
            icon: IconKind.Checklist
            text: "Build the plan"
            onActivated: section.addExamPrep()
        }
        PlanPill {
            visible: section.detail.prepStudyOn.length > 0
            icon: IconKind.Calendar
            text: section.detail.prepStudyOn
            onActivated: section.planExamPrep()
        }
    }
    PlanText {
        width: parent.width
        visible: section.detail.prepOnChecklist
        hint: true
        text: "The steps are on the checklist, tick them off as you go."
        pixels: Theme.typeCaption
    }
}
