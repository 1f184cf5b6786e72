import QtQuick
import QuillMark

// The task sheet: one task over the dimmed window. Its title, class and due line, the actions,
// then two columns: notes, details, checklist and linked notes on the left; the planning
// sections (or the Finished card) on the right.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
SheetFrame {
    id: sheet

    readonly property taskDetail detail: TaskDetailActions.taskDetail
    readonly property string deleteLabel: RecordName.of("Delete", detail.title, "task")
    readonly property real columnWidth: (cardWidth - 86) / 2

    title: detail.title
    maxWidth: 940
    bodyPreferredHeight: Math.max(left.implicitHeight, right.implicitHeight)
    bodyMinimumHeight: 220
    bodyReserve: 270
    onCloseRequested: MainWindow.closeSheet()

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

    above: [
        TaskDetailMeta {
            id: meta
            width: sheet.innerWidth
            detail: sheet.detail
        },
        Row {
            id: actions
            width: sheet.innerWidth
            height: Theme.controlHeight
            spacing: 10

            // One control both ways, so that the keyboard stays on it and its new name is heard.
            TaskFormAction {
                id: doneButton
                objectName: "taskDoneButton"
                label: sheet.detail.done ? "Mark as open" : "Complete"
                icon: sheet.detail.done ? IconKind.Undo : IconKind.Check
                solid: !sheet.detail.done
                onActivated: {
                    if (sheet.detail.done)
                        TaskDetailActions.toggleOpenTaskDone()
                    else
                        MainWindow.completeTaskSoon(sheet.detail.id)
                }
            }
            TaskFormAction {
                id: studyButton
                objectName: "taskStudyButton"
                visible: sheet.detail.canStudy
                label: "Start studying"
                icon: IconKind.Stopwatch
                onActivated: MainWindow.focusOnOpenTask()
            }
            TaskFormAction {
                id: editButton
                objectName: "taskEditButton"
                label: "Edit"
                icon: IconKind.Pencil
                onActivated: MainWindow.editTask(sheet.detail.id)
            }
            TaskFormAction {
                id: notesButton
                objectName: "openClassNotes"
                visible: sheet.detail.classId.length > 0
                label: "Open class notes"
                icon: IconKind.Book
                onActivated: TaskDetailActions.openTaskNotebook(sheet.detail.classId)
            }
            Item {
                height: 1
                width: {
                    let used = deleteButton.width
                    for (const button of [doneButton, studyButton, editButton, notesButton]) {
                        if (button.visible)
                            used += button.width + 10
                    }
                    return Math.max(0, actions.width - used - 10)
                }
            }
            IconButton {
                id: deleteButton
                implicitWidth: Theme.controlHeight
                implicitHeight: Theme.controlHeight
                icon: IconKind.Trash
                ink: Theme.dangerInk
                fill: hovered ? Theme.track : Theme.dangerSoft
                tip: sheet.deleteLabel
                onActivated: TaskDetailActions.deleteOpenTask()
            }
        },
        // The message the last action left: a refused work day, a failed save.
        ErrorNotice {
            width: sheet.innerWidth
            message: sheet.detail.statusText
            occasion: sheet.detail.statusCount
            weight: Font.Normal
        }
    ]

    // Two columns: notes, details, checklist and linked notes; the planning sections.
    Item {
        width: sheet.laneWidth
        height: Math.max(left.implicitHeight, right.implicitHeight)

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
                    font.pixelSize: Theme.typeDetail
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    below: Text {
        id: footnote
        width: sheet.innerWidth
        text: "Deleted tasks are kept for 30 days and can be restored."
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Theme.faint
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
