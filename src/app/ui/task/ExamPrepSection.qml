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

        Rectangle {
            id: bar
            // The share of the goal focused so far, read out as a percentage.
            readonly property real share: Math.min(Math.max(section.detail.prepProgress, 0), 1)
            readonly property int value: Math.round(share * 100)
            readonly property int from: 0
            readonly property int to: 100

            width: parent.width
            height: 8
            radius: 4
            color: Theme.lineStrong
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Focused minutes"

            Rectangle {
                width: parent.width * bar.share
                height: 8
                radius: 4
                color: Theme.brandStrong
                Accessible.ignored: true
            }
        }
        PlanText {
            width: parent.width
            hint: true
            text: section.detail.prepProgressText
            font.pixelSize: Theme.typeCaption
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
        font.pixelSize: Theme.typeCaption
    }
}
