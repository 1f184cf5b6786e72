pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// Import a handout in two steps: bring its text in (a file or the keyboard), then review the
// dated work found in it, choose its class and format, and save the ticked work with the handout
// as a note. The import's message shows above the footer, which holds "Cancel" in the text step
// and "Back" in the review: two buttons, so that one never turns into the other under the
// keyboard. Back returns the keyboard to the text.
SheetFrame {
    id: sheet

    readonly property handoutReview review: HandoutActions.handoutReview
    readonly property bool reviewing: review.reviewing

    title: "Import a handout"
    maxWidth: 820
    bodySpacing: 12
    step: reviewing ? "review" : "text"
    stepStart: reviewing ? null : handoutText
    onCloseRequested: MainWindow.closeSheet()

    // The review asks for no more than the window less 280 px (never under 200), keeps the 14 px
    // at its right for the scroll bar whether or not the bar shows, and scrolls sideways rather
    // than squeeze its format chips or a found item's inputs below their least widths.
    bodyReserve: reviewing ? 280 : 0
    bodyMinimumHeight: reviewing ? 200 : 0
    // Set only while the review is wider than the body, so the sideways bar is there only then.
    bodyMinimumWidth: reviewing && reviewStep.minimumWidth + 14 > Math.max(50, innerWidth)
                      ? reviewStep.minimumWidth + 14 : 0
    readonly property real reviewWidth: Math.max(50, innerWidth, bodyMinimumWidth) - 14

    // The text step. Hidden, it keeps its width: the review's scroll bar narrows the lane, and a
    // long pasted text would be laid out again for a step nobody sees.
    Column {
        objectName: "textStep"
        visible: !sheet.reviewing
        spacing: 12

        Binding on width {
            when: !sheet.reviewing
            value: sheet.fullWidth
            restoreMode: Binding.RestoreNone
        }

        StepText {
            objectName: "handoutIntro"
            width: parent.width
            text: "Open a syllabus or assignment sheet, or paste its text. QuillMark finds the "
                  + "dated work in it and you choose what to keep. It's read on this device."
            font.pointSize: Theme.points(14.5)
        }
        TimetableActionButton {
            objectName: "openFileButton"
            enabled: !sheet.review.reading
            icon: IconKind.Document
            label: sheet.review.reading ? "Reading the file…" : "Open a PDF or text file"
            onActivated: if (!sheet.review.reading) HandoutActions.handoutChooseFile()
        }
        TextArea {
            id: handoutText
            objectName: "handoutText"
            width: parent.width
            height: 180
            text: sheet.review.text
            label: "Handout text"
            placeholderText: "Or paste the handout's text here"
            fontSize: 14
            onEdited: (text) => HandoutActions.handoutTextEdited(text)
        }
        StepText {
            width: parent.width
            text: "A scanned or photographed page has no text to read; paste it instead."
        }
    }

    // The review step.
    Column {
        id: reviewStep
        objectName: "reviewStep"

        // The format chips in their one line, and a found item's toggle, kind and two inputs
        // at their least (the class strip scrolls; the texts wrap).
        readonly property real minimumWidth: Math.max(
            formatRow.implicitWidth, candidates.count > 0 ? 76 + 92 + 8 + 72 + 8 + 72 : 0)

        width: sheet.reviewWidth
        visible: sheet.reviewing
        spacing: 12

        Text {
            objectName: "handoutTitle"
            width: parent.width
            text: sheet.review.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: 14
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        ReviewCaption { text: "CLASS" }
        Flickable {
            id: classStrip
            objectName: "classStrip"
            width: parent.width
            height: 40
            contentWidth: classChips.implicitWidth
            contentHeight: 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.HorizontalFlick

            RevealFocus { flickable: classStrip }

            Row {
                id: classChips
                y: 2
                spacing: 8

                Repeater {
                    // Made only in the review, so the text step reads none of them.
                    model: sheet.reviewing ? sheet.review.classOptions : null
                    delegate: ChoiceChip {
                        required property string classId
                        required property string name
                        text: name
                        selected: classId === sheet.review.classId
                        onActivated: HandoutActions.handoutFieldEdited("class", classId)
                    }
                }
            }
        }
        ReviewCaption { text: "FORMAT" }
        Row {
            id: formatRow
            spacing: 8

            Repeater {
                model: sheet.reviewing ? [
                    { key: "", label: "Not sure" },
                    { key: "inPerson", label: "In person" },
                    { key: "online", label: "Online" },
                    { key: "hybrid", label: "Hybrid" }
                ] : []
                delegate: ChoiceChip {
                    required property var modelData
                    text: modelData.label
                    selected: modelData.key === sheet.review.format
                    onActivated: HandoutActions.handoutFieldEdited("format", modelData.key)
                }
            }
        }
        StepText {
            width: parent.width
            text: sheet.review.formatHint
        }
        StepText {
            objectName: "handoutSummary"
            width: parent.width
            text: sheet.review.summary
            color: Theme.ink
            font.pointSize: Theme.points(16)
            font.weight: 700
        }
        ChangeAnnouncement {
            id: counted
        }
        Repeater {
            id: candidates
            model: sheet.reviewing ? sheet.review.rows : null
            delegate: HandoutCandidateRow {
                width: sheet.reviewWidth
                // The count on Save, in the footer away from the keyboard, is told as it changes.
                onToggle: (index) => counted.after(() => HandoutActions.handoutToggleItem(index),
                                                   () => sheet.review.saveLabel)
                onItemEdited: (field, index, text) => HandoutActions.handoutItemEdited(field, index, text)
            }
        }
        StepText {
            objectName: "noteHint"
            width: parent.width
            text: sheet.review.noteHint
        }
    }

    below: ErrorNotice {
        objectName: "handoutMessage"
        width: sheet.innerWidth
        message: sheet.review.message
        occasion: sheet.review.messageCount
    }

    footer: [
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TimetableActionButton {
            objectName: "cancelButton"
            visible: !sheet.reviewing
            label: "Cancel"
            onActivated: MainWindow.closeSheet()
        },
        TimetableActionButton {
            objectName: "backButton"
            visible: sheet.reviewing
            label: "Back"
            onActivated: HandoutActions.handoutCancelEdit()
        },
        TimetableActionButton {
            objectName: "findButton"
            visible: !sheet.reviewing
            enabled: !sheet.review.reading
            primary: true
            icon: IconKind.Search
            label: "Find dated work"
            onActivated: if (!sheet.review.reading) HandoutActions.handoutAnalyzeText()
        },
        TimetableActionButton {
            objectName: "saveButton"
            visible: sheet.reviewing
            primary: true
            label: sheet.review.saveLabel
            onActivated: HandoutActions.handoutSave()
        }
    ]

    // A small capitals caption of the review.
    component ReviewCaption: Text {
        textFormat: Text.PlainText
        color: Theme.faint
        font.pointSize: Theme.points(11.5)
        font.weight: 700
        font.letterSpacing: 1.2
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }

    // A wrapped muted line of a step (inline components do not see the sheet's ids: their
    // hosts give them their widths).
    // Sized in points only: pixel sizes are whole, and a text given both keeps neither.
    component StepText: Text {
        visible: text.length > 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pointSize: Theme.points(13)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
