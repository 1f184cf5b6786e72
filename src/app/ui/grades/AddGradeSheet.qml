import QtQuick
import QuillMark

// Logs or edits one grade: its class and kind, its score out of a maximum, its weight with the
// class's weight budget, and its date.
PlaceholderSheet {
    id: sheet

    readonly property gradeForm form: MainWindow.gradeForm

    title: form.heading

    Text {
        width: parent.width
        visible: !sheet.form.hasClasses
        text: "Add a class first, then log its grades here."
        color: Theme.muted
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.form.addedLine
        color: Theme.okInk
        font.pixelSize: 14
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Flow {
        width: parent.width
        spacing: 6
        Repeater {
            model: sheet.form.classes
            FormChip {
                required property string key
                onActivated: MainWindow.chooseGradeClass(key)
            }
        }
    }
    Row {
        spacing: 6
        Repeater {
            model: sheet.form.kinds
            FormChip {
                required property string key
                onActivated: MainWindow.chooseGradeKind(key)
            }
        }
    }
    FormTextField {
        width: parent.width
        label: "Title"
        key: "title"
        value: sheet.form.title
        placeholder: "Midterm"
        onEdited: (key, text) => MainWindow.gradeFieldEdited(key, text)
    }
    Row {
        spacing: 12
        FormTextField {
            width: 120
            label: "Score"
            key: "score"
            value: sheet.form.score
            onEdited: (key, text) => MainWindow.gradeFieldEdited(key, text)
        }
        FormTextField {
            width: 120
            label: "Out of"
            key: "max"
            value: sheet.form.maximum
            onEdited: (key, text) => MainWindow.gradeFieldEdited(key, text)
        }
        FormTextField {
            width: 120
            label: "Weight %"
            key: "weight"
            value: sheet.form.weight
            onEdited: (key, text) => MainWindow.gradeFieldEdited(key, text)
        }
    }
    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.form.extraCreditNote
        color: Theme.muted
        font.pixelSize: 13
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
    // The weight budget: the class's other grades, then this one.
    Rectangle {
        width: parent.width
        height: 8
        radius: 4
        visible: sheet.form.budgetShown
        color: Theme.track
        Rectangle {
            width: parent.width * Math.min(sheet.form.budgetUsed, 100) / 100
            height: parent.height
            radius: 4
            color: Theme.lineStrong
        }
        Rectangle {
            x: parent.width * Math.min(sheet.form.budgetUsed, 100) / 100
            width: parent.width * sheet.form.budgetShare / 100
            height: parent.height
            radius: 4
            color: sheet.form.overBudget ? Theme.danger : Theme.accent
        }
    }
    Text {
        width: parent.width
        visible: sheet.form.budgetShown
        // Styled text made by the program from the budget sentence, with every other mark escaped.
        text: sheet.form.budgetLine
        textFormat: Text.StyledText
        color: Theme.muted
        font.pixelSize: 13
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: sheet.form.budgetLine.replace(/<[^>]*>/g, "")
        Accessible.ignored: !visible
    }
    FormChip {
        visible: sheet.form.remainingChip.length > 0
        label: sheet.form.remainingChip
        selected: false
        onActivated: MainWindow.useRemainingWeight()
    }
    FormTextField {
        width: parent.width
        label: "Date"
        key: "date"
        value: sheet.form.date
        placeholder: "2026-10-01"
        onEdited: (key, text) => MainWindow.gradeFieldEdited(key, text)
    }
    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.form.error
        color: Theme.dangerInk
        font.pixelSize: 14
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Row {
        spacing: 8
        FormButton {
            label: "Save"
            strong: true
            enabledAction: sheet.form.canSave
            onActivated: if (sheet.form.canSave) MainWindow.saveGrade(false)
        }
        FormButton {
            label: "Save & add another"
            enabledAction: sheet.form.canSave
            onActivated: if (sheet.form.canSave) MainWindow.saveGrade(true)
        }
        FormButton {
            visible: sheet.form.editing
            label: "Delete"
            danger: true
            onActivated: MainWindow.deleteGrade()
        }
    }
}
