pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// "Tidy this note": the note as it is and as the tidy would leave it, side by side, with the
// tidy's summary, and on request every line marked removed or added; "Apply" saves the tidied
// text, "Discard" (or "Close" when there is nothing to change) leaves the note as it is.
SheetFrame {
    id: sheet

    readonly property noteTools tools: NoteToolsActions.noteTools
    readonly property bool hasChanges: tools.tidyChanged
    // Starts folded; the demo harness can start it open.
    property bool showChanges: DemoFlags.open
    // Each pane's reading area, and the changed-lines list, share what the window leaves.
    readonly property real readingHeight:
        Math.max(140, Math.min(260, (height - 380) / (showChanges ? 2 : 1)))

    title: "Tidy this note"
    maxWidth: 820
    bodySpacing: 18
    onCloseRequested: MainWindow.closeSheet()

    Text {
        objectName: "alreadyTidy"
        width: sheet.fullWidth
        visible: !sheet.hasChanges
        text: "This note already looks tidy. Nothing to change."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.pixelSize: Theme.typeBody
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }

    Column {
        objectName: "tidyReview"
        width: sheet.fullWidth
        visible: sheet.hasChanges
        spacing: 14

        Text {
            objectName: "tidyHint"
            width: parent.width
            text: sheet.tools.tidySummary
                  + " Your original stays until you apply; check that nothing you wrote is missing."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.muted
            font.pointSize: Theme.points(14.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !sheet.hasChanges
        }
        Row {
            width: parent.width
            spacing: 14

            TidyNotePane {
                objectName: "originalPane"
                width: (parent.width - 14) / 2
                title: "Original"
                blocks: sheet.hasChanges ? sheet.tools.beforeBlocks : null
                readingHeight: sheet.readingHeight
                onLinkActivated: (url) => NoteToolsActions.openToolLink(url)
            }
            TidyNotePane {
                objectName: "suggestedPane"
                width: (parent.width - 14) / 2
                title: "Suggested"
                blocks: sheet.hasChanges ? sheet.tools.tidiedBlocks : null
                readingHeight: sheet.readingHeight
                onLinkActivated: (url) => NoteToolsActions.openToolLink(url)
            }
        }
        PushButton {
            objectName: "changesToggle"
            height: 36
            text: sheet.showChanges ? "Hide what changed" : "See exactly what changed"
            // The eye shows the list; the cross puts it away again.
            icon: sheet.showChanges ? IconKind.Close : IconKind.Eye
            fill: Theme.accentSoft
            ink: Theme.accentInk
            onActivated: sheet.showChanges = !sheet.showChanges
        }
        TidyChangedLines {
            objectName: "tidyChangedLines"
            width: parent.width
            visible: sheet.showChanges
            height: sheet.readingHeight
            lines: sheet.hasChanges && sheet.showChanges ? sheet.tools.diffRows : null
        }
    }

    below: ErrorNotice {
        objectName: "tidyMessage"
        width: sheet.innerWidth
        message: sheet.tools.status
        occasion: sheet.tools.statusCount
    }

    footer: [
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TimetableActionButton {
            objectName: "dismissButton"
            label: sheet.hasChanges ? "Discard" : "Close"
            onActivated: MainWindow.closeSheet()
        },
        TimetableActionButton {
            objectName: "applyButton"
            visible: sheet.hasChanges
            primary: true
            icon: IconKind.Check
            label: "Apply"
            onActivated: NoteToolsActions.applyTidy()
        }
    ]
}
