pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// Adds or edits one class: its name and badge, its weekly meeting times, its colour, link and
// teacher. Saving keeps the sheet open with "Save & add another".
SheetFrame {
    id: sheet

    readonly property classForm form: MainWindow.classForm

    title: form.title
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()

    // Typing starts in the name, though the timetable prompt comes first by Tab.
    function focusName() {
        nameField.field.focusInput()
    }

    Column {
        id: fields
        width: sheet.laneWidth
        spacing: 14

        Text {
            width: parent.width
            visible: text.length > 0
            text: sheet.form.addedNote
            color: Theme.okInk
            font.pixelSize: 14
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        TimetablePastePrompt {
            width: fields.width
            visible: !sheet.form.editing
            onPasteTimetable: TimetablePasteActions.open()
        }
        Row {
            spacing: 12
            LabeledField {
                id: nameField
                width: (fields.width - 12) * 0.7
                label: "Class name"
                text: sheet.form.name
                placeholderText: "Biology"
                onEdited: (text) => MainWindow.classFieldEdited("name", text)
            }
            LabeledField {
                width: (fields.width - 12) * 0.3
                label: "Badge"
                text: sheet.form.shortName
                placeholderText: sheet.form.shortPlaceholder
                onEdited: (text) => MainWindow.classFieldEdited("short", text)
            }
        }
        Repeater {
            model: sheet.form.meetings
            MeetingRowEditor {
                width: fields.width
                onRemove: (index) => MainWindow.removeMeeting(index)
                onFieldEdited: (field, index, text) => MainWindow.meetingFieldEdited(field, index, text)
                onToggleDay: (index, day) => MainWindow.toggleMeetingDay(index, day)
            }
        }
        ChoiceChip {
            visible: sheet.form.canAddMeeting
            text: "Add a meeting time"
            checkable: false
            onActivated: MainWindow.addMeeting()
        }
        Text {
            textFormat: Text.PlainText
            text: "Colour"
            color: Theme.muted
            font.pixelSize: 13
            font.weight: 600
        }
        Row {
            spacing: 8
            Repeater {
                model: Theme.classColors.length
                PressButton {
                    id: swatch
                    required property int index
                    width: 28
                    height: 28
                    outlineRadius: 14
                    Accessible.name: "Colour " + (index + 1)
                    Accessible.checkable: true
                    Accessible.checked: sheet.form.color === index
                    onActivated: MainWindow.chooseClassColor(index)
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: Theme.classColors[swatch.index]
                        border.width: sheet.form.color === swatch.index ? 3 : 0
                        border.color: Theme.ink
                    }
                }
            }
        }
        LabeledField {
            width: fields.width
            label: "Meeting link"
            text: sheet.form.meetingUrl
            placeholderText: "https://zoom.us/j/123456"
            onEdited: (text) => MainWindow.classFieldEdited("meeting-url", text)
        }
        Row {
            spacing: 12
            LabeledField {
                width: (fields.width - 12) * 0.7
                label: "Teacher"
                text: sheet.form.instructor
                onEdited: (text) => MainWindow.classFieldEdited("instructor", text)
            }
            LabeledField {
                width: (fields.width - 12) * 0.3
                label: "Credits"
                text: sheet.form.credits
                onEdited: (text) => MainWindow.classFieldEdited("credits", text)
            }
        }
    }

    below: Text {
        width: sheet.innerWidth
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
    footer: [
        PushButton {
            implicitHeight: 40
            fill: Theme.accent
            ink: Theme.onAccent
            text: "Save"
            onActivated: MainWindow.saveClass(false)
        },
        PushButton {
            implicitHeight: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            text: "Save & add another"
            onActivated: MainWindow.saveClass(true)
        },
        PushButton {
            implicitHeight: 40
            fill: Theme.dangerSoft
            ink: Theme.dangerInk
            visible: sheet.form.editing
            text: "Delete"
            onActivated: MainWindow.deleteClass()
        },
        Item {
            Layout.fillWidth: true
        }
    ]
}
