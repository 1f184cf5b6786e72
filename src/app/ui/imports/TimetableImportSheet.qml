import QtQuick
import QuillMark

// Paste a timetable, review it row by row, and add the ticked rows as classes.
PlaceholderSheet {
    id: sheet

    readonly property timetablePaste paste: TimetablePasteActions.timetablePaste

    title: "Paste your timetable"

    Text {
        textFormat: Text.PlainText
        width: parent.width
        visible: !sheet.paste.hasRows
        text: "Copy the table from your school portal or a spreadsheet and paste it here."
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: 13
    }
    Rectangle {
        width: parent.width
        height: 150
        visible: !sheet.paste.hasRows
        radius: 12
        color: Theme.inset
        border.width: pasteArea.activeFocus ? 2 : 1
        border.color: pasteArea.activeFocus ? Theme.accentInk : Theme.line
        TextEdit {
            id: pasteArea
            anchors.fill: parent
            anchors.margins: 10
            clip: true
            color: Theme.ink
            font.pixelSize: 13
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.NoWrap
            text: sheet.paste.text
            Accessible.role: Accessible.EditableText
            Accessible.name: "Pasted timetable"
            onTextChanged: if (activeFocus) TimetablePasteActions.timetableTextEdited(text)
        }
    }

    Column {
        width: parent.width
        visible: sheet.paste.hasRows
        spacing: 8
        Repeater {
            model: sheet.paste.entries
            delegate: TimetableRowEditor {}
        }
        ChoiceChip {
            text: "Group rows with the same course name into one class"
            selected: sheet.paste.groupByCourse
            onActivated: TimetablePasteActions.timetableToggleGroup()
        }
    }

    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.paste.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: 13
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Row {
        spacing: 8
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            visible: !sheet.paste.hasRows
            text: "Use example table"
            onActivated: TimetablePasteActions.timetableUseExample()
        }
        PushButton {
            height: 40
            fill: Theme.accent
            ink: Theme.onAccent
            visible: !sheet.paste.hasRows
            text: "Review classes"
            onActivated: TimetablePasteActions.timetableReview()
        }
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            visible: sheet.paste.hasRows
            text: "Back"
            onActivated: TimetablePasteActions.timetableBack()
        }
        PushButton {
            height: 40
            fill: Theme.accent
            ink: Theme.onAccent
            visible: sheet.paste.hasRows
            enabled: sheet.paste.canAdd
            text: "Add selected meetings"
            onActivated: TimetablePasteActions.addPastedClasses()
        }
    }
}
