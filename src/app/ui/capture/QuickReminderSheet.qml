pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// A reminder, or an assignment, quiz or exam, for the class of the open note without leaving
// it. The program keeps the draft; every edit goes to it, and Add asks it to save.
SheetFrame {
    id: sheet

    readonly property noteTools tools: NoteToolsActions.noteTools
    readonly property bool reminder: tools.quickIsReminder

    title: reminder ? "Quick reminder" : "Quick assignment"
    maxWidth: 520
    onCloseRequested: MainWindow.closeSheet()

    Text {
        width: sheet.fullWidth
        text: sheet.tools.quickLabel
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.muted
        font.pixelSize: Theme.typeLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    LabeledField {
        width: sheet.fullWidth
        label: "Title"
        placeholderText: sheet.reminder ? "Reminder, e.g. Bring goggles" : "Title (optional)"
        text: sheet.tools.quickTitle
        onEdited: (text) => NoteToolsActions.quickTaskFieldEdited("title", text)
    }
    Row {
        visible: !sheet.reminder
        spacing: 8

        Repeater {
            model: [{ key: "assignment", label: "Assignment" }, { key: "quiz", label: "Quiz" },
                    { key: "exam", label: "Exam" }]
            ChoiceChip {
                required property var modelData
                text: modelData.label
                selected: sheet.tools.quickKind === modelData.key
                Accessible.ignored: !visible
                onActivated: NoteToolsActions.quickTaskFieldEdited("kind", modelData.key)
            }
        }
    }
    Row {
        spacing: 12
        LabeledField {
            width: (sheet.fullWidth - 12) / 2
            label: "Due date"
            placeholderText: "YYYY-MM-DD"
            text: sheet.tools.quickDue
            onEdited: (text) => NoteToolsActions.quickTaskFieldEdited("day", text)
        }
        LabeledField {
            width: (sheet.fullWidth - 12) / 2
            label: "Time (optional)"
            placeholderText: "e.g. 5:00 PM"
            text: sheet.tools.quickTime
            onEdited: (text) => NoteToolsActions.quickTaskFieldEdited("time", text)
        }
    }

    below: ErrorNotice {
        width: sheet.innerWidth
        message: sheet.tools.status
        occasion: sheet.tools.statusCount
    }

    footer: [
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TaskFormAction {
            label: "Cancel"
            onActivated: MainWindow.closeSheet()
        },
        TaskFormAction {
            label: "Add"
            solid: true
            enabled: sheet.tools.quickCanSave
            opacity: enabled ? 1 : Theme.opacityDisabled
            activeFocusOnTab: enabled
            onActivated: NoteToolsActions.saveQuickTask()
        }
    ]
}
