import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The task sheet: one task over the dimmed window. Its title, class and due line, the actions,
// then two columns: notes, details, checklist and linked notes on the left; the planning
// sections (or the Finished card) on the right.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Item {
    id: sheet

    // Set by the window right after it builds the sheet; the panel rises and fades in.
    property bool entered: false
    readonly property taskDetail detail: TaskDetailActions.taskDetail
    readonly property string deleteLabel: "Delete " + detail.title

    readonly property real panelWidth: Math.min(width - 48, 940)
    readonly property real innerWidth: panelWidth - 56
    readonly property real columnWidth: (panelWidth - 86) / 2
    // The rows around the scrolling body: insets, header, meta line, actions, notice, footnote.
    readonly property real bandsHeight: 56 + header.height + 18 + meta.height + 18 + actions.height + 18
                                        + (notice.visible ? notice.height + 18 : 0) + 18 + footnote.height
    readonly property real bodyPreferred: Math.max(220, Math.min(Math.max(left.implicitHeight, right.implicitHeight),
                                                                 height - 270))
    readonly property real panelHeight: Math.min(bandsHeight + bodyPreferred, height - 48)

    // The planning sections, built while they apply.
    Component {
        id: examPrep
        ExamPrepSection {
            detail: sheet.detail
            onAddExamPrep: TaskDetailActions.addExamPrep()
            onPlanExamPrep: TaskDetailActions.planExamPrep()
        }
    }
    Component {
        id: reminders
        TaskRemindersSection {
            detail: sheet.detail
            onSetTaskReminder: TaskDetailActions.setTaskReminder()
            onToggleLead: (index) => TaskDetailActions.toggleReminderLead(index)
            onSnooze: (index) => TaskDetailActions.snoozeTask(index)
            onClearSnooze: TaskDetailActions.clearSnooze()
        }
    }
    Component {
        id: workDay
        WorkDaySection {
            detail: sheet.detail
            onWorkDayTextEdited: (text) => TaskDetailActions.workDayTextEdited(text)
            onSaveWorkDay: TaskDetailActions.saveWorkDay()
            onClearWorkDay: TaskDetailActions.clearWorkDay()
        }
    }
    Component {
        id: studyBlocks
        StudyBlocksSection {
            detail: sheet.detail
            onRemoveBlock: (id) => TaskDetailActions.updateStudyBlock(id)
            onEstimateDuration: TaskDetailActions.estimateDuration()
            onClearEstimateOverride: TaskDetailActions.clearEstimateOverride()
            onSuggestStudyPlan: TaskDetailActions.suggestStudyPlan()
            onEstimateTextEdited: (text) => TaskDetailActions.estimateTextEdited(text)
            onSaveEstimate: TaskDetailActions.saveEstimate()
            onCancelEstimateEdit: TaskDetailActions.cancelEstimateEdit()
            onAcceptStudyPlan: TaskDetailActions.acceptStudyPlan()
            onClearStudyEdit: TaskDetailActions.clearStudyEdit()
        }
    }

    ModalScrim {
        anchors.fill: parent
        opacity: sheet.entered ? 1 : 0
        onClicked: MainWindow.closeSheet()
        Behavior on opacity {
            NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    Item {
        id: panelGroup
        x: (sheet.width - sheet.panelWidth) / 2
        y: (sheet.height - sheet.panelHeight) / 2 + (sheet.entered || Theme.reduceMotion ? 0 : 28)
        width: sheet.panelWidth
        height: sheet.panelHeight
        opacity: sheet.entered ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reduceMotion ? 120 : 170
                easing.type: Easing.Bezier
                easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
            }
        }
        Behavior on y {
            NumberAnimation {
                duration: 340
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.22, 1.25, 0.36, 1, 1, 1]
            }
        }

        DropShadow {
            target: panel
            offsetY: 12
            blur: 32
            radius: 24
            color: Theme.hairline
        }
        Rectangle {
            id: panel
            width: parent.width
            height: parent.height
            radius: 24
            color: Theme.card
            border.width: 1
            border.color: Theme.dark ? Theme.lineStrong : Theme.white75
            Accessible.ignored: true

            // Clicks on the panel never reach the dimmed window.
            MouseArea {
                anchors.fill: parent
                Accessible.ignored: true
            }

            TaskSheetHeader {
                id: header
                x: 28
                y: 28
                width: sheet.innerWidth
                title: sheet.detail.title
                onCloseActivated: MainWindow.closeSheet()
            }

            TaskDetailMeta {
                id: meta
                x: 28
                y: header.y + header.height + 18
                width: sheet.innerWidth
                detail: sheet.detail
            }

            Row {
                id: actions
                x: 28
                y: meta.y + meta.height + 18
                width: sheet.innerWidth
                height: 44
                spacing: 10

                TaskFormAction {
                    id: completeButton
                    visible: !sheet.detail.done
                    label: "Complete"
                    icon: IconKind.Check
                    solid: true
                    onActivated: MainWindow.completeTaskSoon(sheet.detail.id)
                }
                TaskFormAction {
                    id: reopenButton
                    visible: sheet.detail.done
                    label: "Mark as open"
                    icon: IconKind.Undo
                    onActivated: TaskDetailActions.toggleOpenTaskDone()
                }
                TaskFormAction {
                    id: studyButton
                    visible: sheet.detail.canStudy
                    label: "Start studying"
                    icon: IconKind.Stopwatch
                    onActivated: MainWindow.focusOnOpenTask()
                }
                TaskFormAction {
                    id: editButton
                    label: "Edit"
                    icon: IconKind.Pencil
                    onActivated: MainWindow.editTask(sheet.detail.id)
                }
                TaskFormAction {
                    id: notesButton
                    visible: sheet.detail.classId.length > 0
                    label: "Open class notes"
                    icon: IconKind.Book
                    onActivated: TaskDetailActions.openTaskNotebook(sheet.detail.classId)
                }
                Item {
                    height: 1
                    width: {
                        let used = deleteButton.width
                        for (const button of [completeButton, reopenButton, studyButton, editButton, notesButton]) {
                            if (button.visible)
                                used += button.width + 10
                        }
                        return Math.max(0, actions.width - used - 10)
                    }
                }
                IconButton {
                    id: deleteButton
                    implicitWidth: 44
                    implicitHeight: 44
                    icon: IconKind.Trash
                    ink: Theme.dangerInk
                    fill: hovered ? Theme.track : Theme.dangerSoft
                    tip: sheet.deleteLabel
                    onActivated: TaskDetailActions.deleteOpenTask()
                }
            }

            // The message the last action left: a refused work day, a failed save.
            FormErrorNotice {
                id: notice
                x: 28
                y: actions.y + actions.height + 18
                width: sheet.innerWidth
                height: implicitHeight
                visible: sheet.detail.statusText.length > 0
                message: sheet.detail.statusText
                Accessible.role: Accessible.StaticText
            }

            Flickable {
                id: body
                x: 28
                y: (notice.visible ? notice.y + notice.height : actions.y + actions.height) + 18
                width: Math.max(50, sheet.innerWidth)
                height: Math.max(0, sheet.panelHeight - sheet.bandsHeight)
                contentWidth: width
                contentHeight: Math.max(height, left.implicitHeight, right.implicitHeight)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                RevealFocus { flickable: body }

                Column {
                    id: left
                    width: sheet.columnWidth
                    spacing: 14

                    DetailCard {
                        width: left.width
                        visible: sheet.detail.body.length > 0
                        heading: "Notes"

                        Text {
                            width: parent.width
                            text: sheet.detail.body
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Theme.ink
                            font.pointSize: Theme.points(14.5)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    DetailCard {
                        id: details
                        width: left.width
                        heading: "Details"

                        Repeater {
                            model: [["Type", sheet.detail.typeText], ["Due", sheet.detail.deadlineText],
                                    ["Focused", sheet.detail.focusedText], ["Reminder", sheet.detail.reminderSummary]]

                            delegate: InfoRow {
                                required property var modelData

                                width: parent.width
                                captionWidth: 84
                                caption: modelData[0]
                                value: modelData[1]
                            }
                        }
                    }
                    TaskDetailChecklist {
                        width: left.width
                        detail: sheet.detail
                        onAddItem: (text) => TaskDetailActions.addChecklistItem(text)
                        onToggleItem: (index) => TaskDetailActions.toggleChecklistItem(index)
                    }
                    LinkedNotesCard {
                        width: left.width
                        detail: sheet.detail
                        onOpenNote: (id) => TaskDetailActions.openTaskNote(id)
                        onUnlinkNote: (id) => TaskDetailActions.unlinkNote(id)
                        onLinkNote: (id) => TaskDetailActions.linkNote(id)
                        onNewNote: TaskDetailActions.newTaskNote()
                    }
                }

                // The planning sections; each exists only while it applies.
                Column {
                    id: right
                    x: sheet.columnWidth + 16
                    width: sheet.columnWidth
                    spacing: 14

                    Loader {
                        width: right.width
                        active: sheet.detail.prepVisible
                        visible: active
                        sourceComponent: examPrep
                    }
                    Loader {
                        width: right.width
                        active: !sheet.detail.done
                        visible: active
                        sourceComponent: reminders
                    }
                    Loader {
                        width: right.width
                        active: !sheet.detail.done
                        visible: active
                        sourceComponent: workDay
                    }
                    Loader {
                        width: right.width
                        active: !sheet.detail.done
                        visible: active
                        sourceComponent: studyBlocks
                    }
                    DetailCard {
                        width: right.width
                        visible: sheet.detail.done
                        heading: "Finished"

                        Text {
                            width: parent.width
                            text: "Reminders and planning come back if you mark it as open."
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Theme.muted
                            font.pixelSize: 14
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }

            Text {
                id: footnote
                x: 28
                y: body.y + body.height + 18
                width: sheet.innerWidth
                text: "Deleted tasks are kept for 30 days and can be restored."
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.faint
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
