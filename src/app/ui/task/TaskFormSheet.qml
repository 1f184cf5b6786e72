pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// The sheet that makes and edits one task. It shows the form the program publishes and reports
// every edit; the program keeps the draft. Escape reaches the window's keys, not the sheet.
SheetFrame {
    id: sheet

    readonly property taskForm form: MainWindow.taskForm
    readonly property string dueWords: MainWindow.taskDueWords
    readonly property bool repeatShown: MainWindow.taskFormFlag
    readonly property string saveLabel: form.editing ? "Save changes" : "Add"

    title: form.title
    maxWidth: 700
    bodyPreferredHeight: fields.implicitHeight
    bodyMinimumHeight: 200
    bodyReserve: 220
    bodyMinimumWidth: fields.minimumWidth
    onCloseRequested: MainWindow.closeSheet()

    TaskFormFields {
        id: fields
        width: sheet.laneWidth
        form: sheet.form
        dueWords: sheet.dueWords
        repeatShown: sheet.repeatShown
        onStartStudying: MainWindow.focusOnFormTask()
        onChoiceMade: (field, key) => MainWindow.taskFormChoice(field, key)
        onFieldEdited: (field, text) => MainWindow.taskFieldEdited(field, text)
        onDuePresetChosen: (preset) => MainWindow.chooseDuePreset(preset)
        onSubtaskToggled: (index) => MainWindow.toggleSubtask(index)
        onSubtaskRemoved: (index) => MainWindow.removeSubtask(index)
        onSubtaskAdded: (text) => MainWindow.addSubtask(text)
    }

    below: ErrorNotice {
        width: sheet.innerWidth
        message: sheet.form.message
        occasion: sheet.form.messageCount
    }

    footer: [
        TaskFormAction {
            visible: sheet.form.editing
            label: "Delete"
            danger: true
            onActivated: MainWindow.deleteTask()
        },
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TaskFormAction {
            label: "Cancel"
            onActivated: MainWindow.closeSheet()
        },
        TaskFormAction {
            label: sheet.saveLabel
            solid: true
            onActivated: MainWindow.saveTask()
        }
    ]
}
