import QtQuick
import QuillMark

// The task sheet: the open task's kind, class, due line and message line, an exam's preparation
// plan, its checklist, and marking it done or open or deleting it.
PlaceholderSheet {
    id: sheet

    readonly property taskDetail detail: TaskDetailActions.taskDetail

    title: detail.title

    Text {
        width: parent.width
        text: sheet.detail.typeText + " · " + sheet.detail.className
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: 15
    }
    Text {
        width: parent.width
        text: sheet.detail.dueLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: sheet.detail.dueUrgent ? Theme.dangerInk : Theme.ink
        font.pixelSize: 15
        font.weight: 600
    }
    Text {
        width: parent.width
        visible: sheet.detail.statusText !== ""
        text: sheet.detail.statusText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: 14
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: parent.width
        visible: sheet.detail.prepVisible
        text: sheet.detail.prepPlanText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: 14
    }
    DetailActionButton {
        visible: sheet.detail.prepCanAdd
        label: "Build the plan"
        onActivated: TaskDetailActions.addExamPrep()
    }
    Text {
        visible: steps.count > 0
        text: "Checklist " + sheet.detail.subtaskProgress
        textFormat: Text.PlainText
        color: Theme.faint
        font.pixelSize: 13
        font.weight: 600
    }
    Column {
        width: parent.width
        spacing: 4

        Repeater {
            id: steps
            model: sheet.detail.subtasks
            delegate: DetailStepRow {
                required property int index
                width: parent.width
                onActivated: TaskDetailActions.toggleChecklistItem(index)
            }
        }
    }
    Row {
        spacing: 10

        DetailActionButton {
            label: sheet.detail.done ? "Mark as open" : "Mark as done"
            onActivated: TaskDetailActions.toggleOpenTaskDone()
        }
        DetailActionButton {
            visible: !sheet.detail.done
            label: "Start studying"
            onActivated: MainWindow.focusOnOpenTask()
        }
        DetailActionButton {
            label: "Delete"
            danger: true
            onActivated: TaskDetailActions.deleteOpenTask()
        }
    }
}
