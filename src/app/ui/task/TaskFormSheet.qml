pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The sheet that makes and edits one task. It shows the form the program publishes and reports
// every edit; the program keeps the draft.
PlaceholderSheet {
    id: sheet

    readonly property taskForm form: MainWindow.taskForm

    title: sheet.form.title

    // The fields scroll inside the sheet; the message and the buttons stay in view.
    Flickable {
        id: scroller
        width: parent.width
        height: Math.min(fields.implicitHeight, sheet.height - 240)
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: fields
            width: scroller.width
            spacing: 12

            TaskFormChips {
                width: fields.width
                heading: "Type"
                choices: sheet.form.kinds
                selected: sheet.form.kind
                onChosen: (key) => MainWindow.taskFormChoice("kind", key)
            }
            TaskFormText {
                width: fields.width
                label: "Title"
                value: sheet.form.titleText
                placeholder: sheet.form.placeholder
                onEdited: (text) => MainWindow.taskFieldEdited("title", text)
            }
            TaskFormChips {
                width: fields.width
                heading: "Class"
                choices: sheet.form.classes
                selected: sheet.form.classId
                onChosen: (key) => MainWindow.taskFormChoice("class", key)
            }
            TaskFormChips {
                width: fields.width
                heading: "Due"
                choices: sheet.form.duePresets
                selected: String(sheet.form.duePreset)
                onChosen: (key) => MainWindow.chooseDuePreset(Number(key))
            }
            Row {
                width: fields.width
                spacing: 12

                TaskFormText {
                    width: (parent.width - parent.spacing) * 0.6
                    label: "Due date"
                    value: sheet.form.dueText
                    placeholder: "2026-11-20"
                    onEdited: (text) => MainWindow.taskFieldEdited("due", text)
                }
                TaskFormText {
                    width: (parent.width - parent.spacing) * 0.4
                    label: "Time"
                    value: sheet.form.timeText
                    placeholder: "All day"
                    onEdited: (text) => MainWindow.taskFieldEdited("due-time", text)
                }
            }
            Text {
                width: fields.width
                visible: text.length > 0
                text: MainWindow.taskDueWords
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: 13
            }
            TaskFormChips {
                width: fields.width
                visible: sheet.form.notReminder
                heading: "Estimate"
                choices: sheet.form.estimates
                selected: sheet.form.customEstimate
                onChosen: (key) => MainWindow.taskFormChoice("estimate", key)
            }
            TaskFormChips {
                width: fields.width
                visible: MainWindow.taskFormFlag
                heading: "Repeat"
                choices: sheet.form.repeats
                selected: sheet.form.repeat
                onChosen: (key) => MainWindow.taskFormChoice("repeat", key)
            }
            TaskFormText {
                width: fields.width
                visible: MainWindow.taskFormFlag && sheet.form.repeat !== "none"
                label: "Repeat until"
                value: sheet.form.repeatUntilText
                placeholder: "2026-12-11"
                onEdited: (text) => MainWindow.taskFieldEdited("repeat-until", text)
            }
            Column {
                width: fields.width
                spacing: 4

                Text {
                    visible: sheet.form.checklistSummary.length > 0
                    text: "Checklist" + sheet.form.checklistSummary
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: 13
                    font.weight: 600
                }
                Repeater {
                    model: sheet.form.checklist

                    delegate: TaskFormStepRow {
                        width: fields.width
                        onToggled: (index) => MainWindow.toggleSubtask(index)
                        onRemoved: (index) => MainWindow.removeSubtask(index)
                    }
                }
                TaskFormText {
                    id: newStep
                    width: fields.width
                    label: "Add a checklist step"
                    value: ""
                    placeholder: "Press Return to add"
                    onSubmitted: (text) => {
                        MainWindow.addSubtask(text)
                        newStep.clear()
                    }
                }
            }
            TaskFormText {
                width: fields.width
                label: "Notes"
                value: sheet.form.notesText
                onEdited: (text) => MainWindow.taskFieldEdited("notes", text)
            }
        }
    }
    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.form.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: 14
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    Row {
        spacing: 12

        TaskFormAction {
            label: "Save"
            primary: true
            onActivated: MainWindow.saveTask()
        }
        TaskFormAction {
            visible: sheet.form.canStartStudying
            label: "Start studying"
            onActivated: MainWindow.focusOnFormTask()
        }
        TaskFormAction {
            visible: sheet.form.editing
            label: "Delete"
            danger: true
            onActivated: MainWindow.deleteTask()
        }
    }
}
