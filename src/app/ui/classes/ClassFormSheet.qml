pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// Adds or edits one class: its name and badge, colour, online meeting, meeting times or
// check-in habit, pre-class reminder and details. Every edit goes to the program's draft at
// once; the form is checked only when saved, and the reason a save failed shows above the
// footer whatever the scroll.
SheetFrame {
    id: sheet

    readonly property classForm form: MainWindow.classForm
    readonly property string saveLabel: form.editing ? "Save changes" : "Add class"

    title: form.title
    maxWidth: 720
    bodyPreferredHeight: fields.implicitHeight
    bodyMinimumHeight: 200
    bodyReserve: 220
    onCloseRequested: MainWindow.closeSheet()
    onEntering: focusName()

    // Typing starts in the name, though the timetable prompt comes first by Tab.
    function focusName() {
        nameField.field.focusInput()
        refocus.restart()
    }

    // "Save & add another" answers with a blank form for the next class: it shows from its top,
    // where the note names the class just added, with the keyboard in the name the next class
    // is typed into. A refused save leaves the keyboard where it was.
    property bool addingAnother: false
    onFormChanged: {
        if (!sheet.addingAnother) return
        sheet.addingAnother = false
        if (sheet.form.error.length > 0 || sheet.form.editing || sheet.form.addedNote.length === 0)
            return
        sheet.focusName()
        sheet.showTop()
    }

    // Opened from another sheet (the class card's "Edit class"), the keyboard can be lost while
    // that sheet goes away after this one was built: it is taken once more.
    Timer {
        id: refocus
        interval: 0
        onTriggered: if (!sheet.holds(sheet.Window.activeFocusItem)) nameField.field.focusInput()
    }

    Column {
        id: fields
        width: sheet.laneWidth
        spacing: 18

        Text {
            width: fields.width
            visible: text.length > 0
            text: sheet.form.addedNote
            color: Theme.success
            font.pointSize: Theme.points(14.5)
            font.weight: 600
            // Whole, however long the name: the column scrolls to its end.
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Accessible.ignored: true

            Announcement {
                message: sheet.form.addedNote
            }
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
                width: (fields.width - 12) * 0.75
                label: "Class name"
                message: sheet.form.errorField === "name" ? sheet.form.error : ""
                text: sheet.form.name
                placeholderText: "e.g. Cell Biology"
                onEdited: (text) => MainWindow.classFieldEdited("name", text)
            }
            LabeledField {
                width: (fields.width - 12) * 0.25
                label: "Badge"
                text: sheet.form.shortName
                placeholderText: sheet.form.shortPlaceholder
                hintIsExample: sheet.form.shortPlaceholderIsExample
                onEdited: (text) => MainWindow.classFieldEdited("short", text)
            }
        }
        Column {
            width: fields.width
            spacing: 10
            ClassFormCaption { width: fields.width; text: "Colour" }
            ClassColourPicker {
                selected: sheet.form.color
                onPicked: (index) => MainWindow.chooseClassColor(index)
            }
        }
        Column {
            width: fields.width
            spacing: 10
            ClassFormCaption { width: fields.width; text: "Online class \u00b7 optional" }
            LabeledField {
                width: fields.width
                label: "Meeting link"
                text: sheet.form.meetingUrl
                placeholderText: "https://zoom.us/j/123456"
                hintIsExample: true
                message: sheet.form.errorField === "meeting-url" ? sheet.form.error : ""
                // As long as a link is kept (typed letters outside ASCII grow as it is stored,
                // which the save tells).
                field.maximumLength: 2048
                onEdited: (text) => MainWindow.classFieldEdited("meeting-url", text)
            }
            SwitchRow {
                width: fields.width
                title: "Fully online, no live meetings"
                hint: "Self-paced: it won't appear on the timetable."
                checked: sheet.form.asyncOnline
                onActivated: MainWindow.toggleClassFlag("async-online")
            }
        }
        ClassCheckInField {
            width: fields.width
            visible: sheet.form.asyncOnline
            choices: sheet.form.checkinChoices
            every: sheet.form.checkinEvery
            time: sheet.form.checkinTime
            onChosen: (key) => MainWindow.classChoiceEdited("checkin", key)
            onTimeEdited: (text) => MainWindow.classFieldEdited("checkin-time", text)
        }
        SwitchRow {
            width: fields.width
            visible: !sheet.form.asyncOnline
            title: "Schedule not known yet"
            hint: "Save the class now and add its times later."
            checked: sheet.form.unscheduled
            onActivated: MainWindow.toggleClassFlag("unscheduled")
        }
        MeetingTimesEditor {
            width: fields.width
            visible: !sheet.form.asyncOnline && !sheet.form.unscheduled
            meetings: sheet.form.meetings
            canAdd: sheet.form.canAddMeeting
            onAddMeeting: MainWindow.addMeeting()
            onRemoveMeeting: (index) => MainWindow.removeMeeting(index)
            onFieldEdited: (field, index, text) => MainWindow.meetingFieldEdited(field, index, text)
            onToggleDay: (index, day) => MainWindow.toggleMeetingDay(index, day)
        }
        SwitchRow {
            width: fields.width
            visible: !sheet.form.asyncOnline
            title: "Pre-class reminder"
            hint: sheet.form.alarm ? "It rings even in quiet hours: you set this class for that morning."
                                   : "Pre-class reminders are off for this class."
            checked: sheet.form.alarm
            onActivated: MainWindow.toggleClassFlag("alarm")
        }
        Column {
            width: fields.width
            visible: !sheet.form.asyncOnline && sheet.form.alarm
            spacing: 10
            ClassFormCaption { width: fields.width; text: "Remind me before class" }
            Row {
                spacing: 8
                Repeater {
                    model: sheet.form.remindChoices
                    ChoiceChip {
                        required property int modelData
                        text: modelData + " min"
                        selected: modelData === sheet.form.remindBefore
                        onActivated: MainWindow.setClassReminderMinutes(modelData)
                    }
                }
            }
        }
        Column {
            width: fields.width
            spacing: 10
            ClassFormCaption { width: fields.width; text: "More details \u00b7 optional" }
            Row {
                spacing: 12
                LabeledField {
                    width: (fields.width - 12) * 0.75
                    label: "Teacher"
                    text: sheet.form.instructor
                    placeholderText: "e.g. Dr. Rivera"
                    onEdited: (text) => MainWindow.classFieldEdited("instructor", text)
                }
                LabeledField {
                    width: (fields.width - 12) * 0.25
                    label: "Credit hours"
                    text: sheet.form.credits
                    placeholderText: "e.g. 3"
                    onEdited: (text) => MainWindow.classFieldEdited("credits", text)
                }
            }
            Column {
                width: fields.width
                spacing: 8
                ClassFormCaption { width: fields.width; group: true; text: "Class format" }
                TaskFormChips {
                    width: fields.width
                    choices: sheet.form.modalityChoices
                    selected: sheet.form.modality
                    onChosen: (key) => MainWindow.classChoiceEdited("modality", key)
                }
            }
            Column {
                width: fields.width
                spacing: 6
                ClassFormCaption { width: fields.width; group: true; text: "Notes" }
                TextArea {
                    width: fields.width
                    height: 80
                    text: sheet.form.notes
                    label: "Class notes: office hours, what to bring"
                    placeholderText: "Office hours, what to bring\u2026"
                    maximumLength: 1000
                    onEdited: (text) => MainWindow.classFieldEdited("notes", text)
                }
            }
        }
        SwitchRow {
            width: fields.width
            visible: sheet.form.editing
            title: "Archived"
            hint: "Off Today and the week, but its record stays."
            checked: sheet.form.archived
            onActivated: MainWindow.toggleClassFlag("archived")
        }
    }

    below: ErrorNotice {
        width: sheet.innerWidth
        message: sheet.form.error
        occasion: sheet.form.errorCount
    }

    footer: [
        TaskFormAction {
            visible: sheet.form.editing
            label: "Delete class"
            danger: true
            onActivated: MainWindow.deleteClass()
        },
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TaskFormAction {
            label: "Cancel"
            onActivated: MainWindow.closeSheet()
        },
        TaskFormAction {
            visible: !sheet.form.editing
            label: "Save & add another"
            onActivated: {
                sheet.addingAnother = true
                MainWindow.saveClass(true)
            }
        },
        TaskFormAction {
            label: sheet.saveLabel
            solid: true
            onActivated: MainWindow.saveClass(false)
        }
    ]
}
