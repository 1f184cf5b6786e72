import QtQuick
import QuillMark

// Logs or edits one grade: its class and kind, its score out of a maximum, its weight with the
// class's weight budget, and its date.
SheetFrame {
    id: sheet

    readonly property gradeForm form: MainWindow.gradeForm

    title: form.heading
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()

    Text {
        textFormat: Text.PlainText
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
            ChoiceChip {
                required property string label
                required property string key
                required selected
                text: label
                onActivated: MainWindow.chooseGradeClass(key)
            }
        }
    }
    Row {
        spacing: 6
        Repeater {
            model: sheet.form.kinds
            ChoiceChip {
                required property string label
                required property string key
                required selected
                text: label
                onActivated: MainWindow.chooseGradeKind(key)
            }
        }
    }
    LabeledField {
        width: parent.width
        label: "Title"
        text: sheet.form.title
        placeholderText: "Midterm"
        onEdited: (text) => MainWindow.gradeFieldEdited("title", text)
    }
    Row {
        spacing: 12
        LabeledField {
            width: 120
            label: "Score"
            text: sheet.form.score
            onEdited: (text) => MainWindow.gradeFieldEdited("score", text)
        }
        LabeledField {
            width: 120
            label: "Out of"
            text: sheet.form.maximum
            onEdited: (text) => MainWindow.gradeFieldEdited("max", text)
        }
        LabeledField {
            width: 120
            label: "Weight %"
            text: sheet.form.weight
            onEdited: (text) => MainWindow.gradeFieldEdited("weight", text)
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
    ChoiceChip {
        visible: sheet.form.remainingChip.length > 0
        text: sheet.form.remainingChip
        checkable: false
        onActivated: MainWindow.useRemainingWeight()
    }
    LabeledField {
        width: parent.width
        label: "Date"
        text: sheet.form.date
        placeholderText: "2026-10-01"
        onEdited: (text) => MainWindow.gradeFieldEdited("date", text)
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
        PushButton {
            height: 40
            fill: Theme.accent
            ink: Theme.onAccent
            text: "Save"
            enabled: sheet.form.canSave
            onActivated: if (sheet.form.canSave) MainWindow.saveGrade(false)
        }
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            text: "Save & add another"
            enabled: sheet.form.canSave
            onActivated: if (sheet.form.canSave) MainWindow.saveGrade(true)
        }
        PushButton {
            height: 40
            fill: Theme.dangerSoft
            ink: Theme.dangerInk
            visible: sheet.form.editing
            text: "Delete"
            onActivated: MainWindow.deleteGrade()
        }
    }
}
