pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// Paste a timetable, review it row by row, and add the ticked rows as classes. The sheet shows
// the paste's state and frames the step it names; every dismissal asks the window to close it
// (Escape reaches the window's keys, not the sheet).
Item {
    id: sheet

    // Set by the window right after it builds the sheet; the card rises and fades in.
    property bool shown: false
    readonly property timetablePasteState pasteState: TimetablePasteActions.state
    readonly property bool reviewing: pasteState.reviewing
    readonly property bool hasNotice: pasteState.message.length > 0

    readonly property real cardWidth: Math.min(width - 48, 820)
    readonly property real innerWidth: cardWidth - 56
    // The card's parts other than the step: the insets, header, notice, actions and their gaps.
    readonly property real bandsHeight: 56 + header.height + 18 + (hasNotice ? notice.height + 18 : 0)
                                        + 18 + 44
    readonly property real stepPreferred: steps.item ? (steps.item as Item).implicitHeight : 0
    readonly property real cardHeight: Math.min(bandsHeight + stepPreferred, height - 48)

    signal close()

    onClose: MainWindow.closeSheet()

    ModalScrim {
        anchors.fill: parent
        opacity: sheet.shown ? 1 : 0
        onClicked: sheet.close()
        Behavior on opacity {
            NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOutCurve }
        }
    }

    Item {
        id: cardLayer
        x: (sheet.width - sheet.cardWidth) / 2
        y: (sheet.height - sheet.cardHeight) / 2 + (sheet.shown || Theme.reduceMotion ? 0 : 28)
        width: sheet.cardWidth
        height: sheet.cardHeight
        opacity: sheet.shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reduceMotion ? 120 : 170
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.easeOutCurve
            }
        }
        Behavior on y {
            NumberAnimation { duration: 340; easing.type: Easing.Bezier; easing.bezierCurve: Theme.bouncyPopCurve }
        }

        DropShadow {
            target: card
            offsetY: 12
            blur: 32
            radius: 24
            color: Theme.hairline
        }
        Rectangle {
            id: card
            width: parent.width
            height: parent.height
            radius: 24
            color: Theme.card
            border.width: 1
            border.color: Theme.dark ? Theme.lineStrong : Theme.white75
            Accessible.ignored: true

            // Clicks on the card never reach the dimmed window.
            MouseArea {
                anchors.fill: parent
                Accessible.ignored: true
            }

            TimetableSheetHeader {
                id: header
                x: 28
                y: 28
                width: sheet.innerWidth
                onClose: sheet.close()
            }

            Loader {
                id: steps
                objectName: sheet.reviewing ? "reviewStep" : "pasteStep"
                x: 28
                y: header.y + header.height + 18
                width: sheet.innerWidth
                height: Math.max(0, sheet.cardHeight - sheet.bandsHeight)
                // By address: this Qt cannot build an inline component of a bound file in a loader.
                source: sheet.reviewing ? "TimetableReviewStep.qml" : "TimetablePasteStep.qml"
                onLoaded: {
                    const review = steps.item as TimetableReviewStep
                    if (review !== null) {
                        review.pasteState = Qt.binding(() => sheet.pasteState)
                        review.groupingToggled.connect(TimetablePasteActions.groupingToggled)
                        review.rowToggled.connect(TimetablePasteActions.rowToggled)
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

            TimetableSheetNotice {
                id: notice
                x: 28
                y: steps.y + steps.height + 18
                width: sheet.innerWidth
                height: implicitHeight
                visible: sheet.hasNotice
                message: sheet.pasteState.message
                Accessible.ignored: !visible
            }

            Row {
                id: actions
                objectName: "stepActions"
                anchors.right: parent.right
                anchors.rightMargin: 28
                y: card.height - 28 - 44
                height: 44
                spacing: 10
                layoutDirection: Qt.LeftToRight

                TimetableActionButton {
                    objectName: "cancelButton"
                    visible: !sheet.reviewing
                    label: "Cancel"
                    onActivated: sheet.close()
                }
                TimetableActionButton {
                    objectName: "reviewButton"
                    visible: !sheet.reviewing
                    label: "Review classes"
                    primary: true
                    onActivated: TimetablePasteActions.review()
                }
                TimetableActionButton {
                    objectName: "backButton"
                    visible: sheet.reviewing
                    label: "Back"
                    onActivated: TimetablePasteActions.back()
                }
                TimetableActionButton {
                    objectName: "addButton"
                    visible: sheet.reviewing
                    label: "Add selected meetings (" + sheet.pasteState.includedCount + ")"
                    primary: true
                    enabled: sheet.pasteState.canAdd
                    onActivated: if (sheet.pasteState.canAdd) TimetablePasteActions.addSelected()
                }
            }
        }
    }
}
