pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// Paste a timetable, review it row by row, and add the ticked rows as classes. The sheet shows
// the paste's state and frames the step it names; every dismissal asks the window to close it
// (Escape reaches the window's keys, not the sheet).
SheetFrame {
    id: sheet

    readonly property timetablePasteState pasteState: TimetablePasteActions.state
    readonly property bool reviewing: pasteState.reviewing

    title: "Paste your timetable"
    maxWidth: 820
    // Each step lays itself out in the height it is given (the review's list scrolls).
    scrolls: false
    bodyPreferredHeight: steps.item ? (steps.item as Item).implicitHeight : 0
    step: reviewing ? "review" : "paste"
    // The text area, or the first review row.
    stepStart: (steps.item as TimetableReviewStep)?.stepStart ?? (steps.item as TimetablePasteStep)?.stepStart ?? null
    onCloseRequested: MainWindow.closeSheet()

    // A row left out or taken back changes the count on "Add selected meetings", in the footer
    // away from the keyboard, which stays on the row: it is told in the button's words.
    function toggleRow(index) {
        counted.after(() => TimetablePasteActions.rowToggled(index), () => addButton.label)
    }
    ChangeAnnouncement {
        id: counted
    }

    Loader {
        id: steps
        objectName: sheet.reviewing ? "reviewStep" : "pasteStep"
        width: sheet.fullWidth
        height: sheet.bodyHeight
        // By address: this Qt cannot build an inline component of a bound file in a loader.
        source: sheet.reviewing ? "TimetableReviewStep.qml" : "TimetablePasteStep.qml"
        onLoaded: {
            const review = steps.item as TimetableReviewStep
            if (review !== null) {
                review.pasteState = Qt.binding(() => sheet.pasteState)
                review.groupingToggled.connect(TimetablePasteActions.groupingToggled)
                review.rowToggled.connect(sheet.toggleRow)
                review.cellEdited.connect(TimetablePasteActions.cellEdited)
            }
            const paste = steps.item as TimetablePasteStep
            if (paste !== null) {
                paste.pasteState = Qt.binding(() => sheet.pasteState)
                paste.textEdited.connect(TimetablePasteActions.textEdited)
                paste.useExample.connect(TimetablePasteActions.useExample)
            }
        }
    }

    below: ErrorNotice {
        objectName: "sheetNotice"
        width: sheet.innerWidth
        message: sheet.pasteState.message
        occasion: sheet.pasteState.messageCount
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
            objectName: "reviewButton"
            visible: !sheet.reviewing
            label: "Review classes"
            primary: true
            onActivated: TimetablePasteActions.review()
        },
        TimetableActionButton {
            objectName: "backButton"
            visible: sheet.reviewing
            label: "Back"
            onActivated: TimetablePasteActions.back()
        },
        TimetableActionButton {
            id: addButton
            objectName: "addButton"
            visible: sheet.reviewing
            label: "Add selected meetings (" + sheet.pasteState.includedCount + ")"
            primary: true
            enabled: sheet.pasteState.canAdd
            onActivated: if (sheet.pasteState.canAdd) TimetablePasteActions.addSelected()
        }
    ]
}
