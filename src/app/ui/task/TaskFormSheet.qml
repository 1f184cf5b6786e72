pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The sheet that makes and edits one task. It shows the form the program publishes and reports
// every edit; the program keeps the draft. Escape reaches the window's keys, not the sheet.
Item {
    id: sheet

    // Set by the window right after it builds the sheet; the card rises and fades in.
    property bool entered: false
    readonly property taskForm form: MainWindow.taskForm
    readonly property string dueWords: MainWindow.taskDueWords
    readonly property bool repeatShown: MainWindow.taskFormFlag
    readonly property string heading: form.title
    readonly property string saveLabel: form.editing ? "Save changes" : "Add"

    readonly property real cardWidth: Math.min(width - 48, 700)
    readonly property real innerWidth: cardWidth - 56
    readonly property real bodyWidth: Math.max(cardWidth - 56, 50)
    // Everything of the card but the body: the insets, header, notice, footer and their gaps.
    readonly property real bandsHeight: 56 + header.height + 18 + (notice.visible ? notice.height + 18 : 0)
                                        + 18 + footer.height
    readonly property real bodyPreferred: Math.max(200, Math.min(fields.implicitHeight, height - 220))
    readonly property real cardHeight: Math.min(bandsHeight + bodyPreferred, height - 48)

    ModalScrim {
        anchors.fill: parent
        opacity: sheet.entered ? 1 : 0
        onClicked: MainWindow.closeSheet()
        Behavior on opacity {
            NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    Item {
        id: cardGroup
        x: (sheet.width - sheet.cardWidth) / 2
        y: (sheet.height - sheet.cardHeight) / 2 + (sheet.entered || Theme.reduceMotion ? 0 : 28)
        width: sheet.cardWidth
        height: sheet.cardHeight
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

            TaskSheetHeader {
                id: header
                x: 28
                y: 28
                width: sheet.innerWidth
                title: sheet.heading
                onCloseActivated: MainWindow.closeSheet()
            }

            Flickable {
                id: body
                x: 28
                y: header.y + header.height + 18
                width: sheet.bodyWidth
                height: Math.max(0, sheet.cardHeight - sheet.bandsHeight)
                contentWidth: Math.max(width, fields.minimumWidth)
                contentHeight: Math.max(height, fields.implicitHeight)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                QQC.ScrollBar.vertical: QQC.ScrollBar {}
                QQC.ScrollBar.horizontal: QQC.ScrollBar {}

                RevealFocus { flickable: body }

                TaskFormFields {
                    id: fields
                    width: body.contentWidth - 14
                    form: sheet.form
                    dueWords: sheet.dueWords
                    repeatShown: sheet.repeatShown
                    onStartStudying: MainWindow.focusOnFormTask()
                    onChoiceMade: (field, key) => MainWindow.taskFormChoice(field, key)
                    onFieldEdited: (field, text) => MainWindow.taskFieldEdited(field, text)
                    onDuePresetChosen: (preset) => MainWindow.chooseDuePreset(preset)
                    onSubtaskToggled: (index) => MainWindow.toggleSubtask(index)
                    onSubtaskRemoved: (index) => MainWindow.removeSubtask(index)
                    onSubtaskAdded: (text) => MainWindow.addSubtask(text)
                }
            }

            FormErrorNotice {
                id: notice
                x: 28
                y: body.y + body.height + 18
                width: sheet.innerWidth
                height: implicitHeight
                visible: sheet.form.message.length > 0
                message: sheet.form.message
            }

            Row {
                id: footer
                x: 28
                y: card.height - 28 - height
                width: sheet.innerWidth
                height: 44
                spacing: 10

                TaskFormAction {
                    id: deleteButton
                    visible: sheet.form.editing
                    label: "Delete"
                    danger: true
                    onActivated: MainWindow.deleteTask()
                }
                Item {
                    width: Math.max(0, footer.width - (deleteButton.visible ? deleteButton.width + 10 : 0)
                                    - cancelButton.width - saveButton.width - 20)
                    height: 1
                }
                TaskFormAction {
                    id: cancelButton
                    label: "Cancel"
                    onActivated: MainWindow.closeSheet()
                }
                TaskFormAction {
                    id: saveButton
                    label: sheet.saveLabel
                    solid: true
                    onActivated: MainWindow.saveTask()
                }
            }
        }
    }
}
