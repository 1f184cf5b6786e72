pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// Import a handout: paste its text or open a file, then review the dated work found in it,
// choose its class and format, and save the ticked work with the handout as a note.
SheetFrame {
    id: sheet

    readonly property handoutReview review: HandoutActions.handoutReview

    title: "Import a handout"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()

    // The text step.
    Text {
        textFormat: Text.PlainText
        width: parent.width
        visible: !sheet.review.reviewing
        text: "Paste a syllabus or assignment sheet, or open a PDF, text or Markdown file."
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: 13
    }
    TextArea {
        width: parent.width
        height: 180
        visible: !sheet.review.reviewing
        text: sheet.review.text
        label: "Handout text"
        placeholderText: "Paste the handout's text here"
        fontSize: 13
        onEdited: (text) => HandoutActions.handoutTextEdited(text)
    }
    Text {
        width: parent.width
        visible: sheet.review.reading
        text: "Reading " + sheet.review.title + "…"
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        color: Theme.muted
        font.pixelSize: 13
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The review step.
    Text {
        width: parent.width
        visible: sheet.review.reviewing
        text: sheet.review.summary
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.ink
        font.pixelSize: 15
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Flickable {
        width: parent.width
        height: Math.min(rowsColumn.implicitHeight, 320)
        visible: sheet.review.reviewing && rowsColumn.implicitHeight > 0
        contentHeight: rowsColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: rowsColumn
            width: parent.width
            spacing: 10
            Repeater {
                model: sheet.review.rows
                delegate: HandoutCandidateRow {
                    width: rowsColumn.width
                    onToggle: (index) => HandoutActions.handoutToggleItem(index)
                    onItemEdited: (field, index, text) => HandoutActions.handoutItemEdited(field, index, text)
                }
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        visible: sheet.review.reviewing
        text: "CLASS"
        color: Theme.muted
        font.pixelSize: 11
        font.weight: 600
    }
    Flow {
        width: parent.width
        visible: sheet.review.reviewing
        spacing: 6
        Repeater {
            model: sheet.review.classOptions
            delegate: ChoiceChip {
                required property string classId
                required property string name
                text: name
                selected: classId === sheet.review.classId
                onActivated: HandoutActions.handoutFieldEdited("class", classId)
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        visible: sheet.review.reviewing
        text: "CLASS FORMAT"
        color: Theme.muted
        font.pixelSize: 11
        font.weight: 600
    }
    Flow {
        width: parent.width
        visible: sheet.review.reviewing
        spacing: 6
        Repeater {
            model: [
                { key: "inPerson", label: "In person" },
                { key: "online", label: "Online" },
                { key: "hybrid", label: "Hybrid" },
                { key: "", label: "Not sure" }
            ]
            delegate: ChoiceChip {
                required property var modelData
                text: modelData.label
                selected: modelData.key === sheet.review.format
                onActivated: HandoutActions.handoutFieldEdited("format", modelData.key)
            }
        }
    }
    Text {
        width: parent.width
        visible: sheet.review.reviewing
        text: sheet.review.formatHint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.review.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: 13
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Row {
        spacing: 8
        SheetButton {
            visible: !sheet.review.reviewing
            enabled: !sheet.review.reading
            label: "Open a file"
            onActivated: HandoutActions.handoutChooseFile()
        }
        SheetButton {
            visible: !sheet.review.reviewing
            enabled: !sheet.review.reading
            primary: true
            label: "Find dated work"
            onActivated: HandoutActions.handoutAnalyzeText()
        }
        SheetButton {
            visible: sheet.review.reviewing
            label: "Back"
            onActivated: HandoutActions.handoutCancelEdit()
        }
        SheetButton {
            visible: sheet.review.reviewing
            primary: true
            label: sheet.review.saveLabel
            onActivated: HandoutActions.handoutSave()
        }
    }
}
