pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// Adds or edits one class: its name and badge, its weekly meeting times, its colour, link and
// teacher. Saving keeps the sheet open with "Save & add another".
PlaceholderSheet {
    id: sheet

    readonly property classForm form: MainWindow.classForm

    title: form.title

    Flickable {
        id: scroller
        width: parent.width
        height: Math.min(fields.implicitHeight, 520)
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: fields
            width: scroller.width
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
            Row {
                spacing: 12
                FormTextField {
                    width: (fields.width - 12) * 0.7
                    label: "Class name"
                    key: "name"
                    value: sheet.form.name
                    placeholder: "Biology"
                    onEdited: (key, text) => MainWindow.classFieldEdited(key, text)
                }
                FormTextField {
                    width: (fields.width - 12) * 0.3
                    label: "Badge"
                    key: "short"
                    value: sheet.form.shortName
                    placeholder: sheet.form.shortPlaceholder
                    onEdited: (key, text) => MainWindow.classFieldEdited(key, text)
                }
            }
            Repeater {
                model: sheet.form.meetings
                MeetingRowEditor {
                    width: fields.width
                }
            }
            FormChip {
                visible: sheet.form.canAddMeeting
                label: "Add a meeting time"
                selected: false
                onActivated: MainWindow.addMeeting()
            }
            Text {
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
            FormTextField {
                width: fields.width
                label: "Meeting link"
                key: "meeting-url"
                value: sheet.form.meetingUrl
                placeholder: "https://zoom.us/j/123456"
                onEdited: (key, text) => MainWindow.classFieldEdited(key, text)
            }
            Row {
                spacing: 12
                FormTextField {
                    width: (fields.width - 12) * 0.7
                    label: "Teacher"
                    key: "instructor"
                    value: sheet.form.instructor
                    onEdited: (key, text) => MainWindow.classFieldEdited(key, text)
                }
                FormTextField {
                    width: (fields.width - 12) * 0.3
                    label: "Credits"
                    key: "credits"
                    value: sheet.form.credits
                    onEdited: (key, text) => MainWindow.classFieldEdited(key, text)
                }
            }
        }
    }
    Text {
        width: parent.width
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
    Row {
        spacing: 8
        FormButton {
            label: "Save"
            strong: true
            onActivated: MainWindow.saveClass(false)
        }
        FormButton {
            label: "Save & add another"
            onActivated: MainWindow.saveClass(true)
        }
        FormButton {
            visible: sheet.form.editing
            label: "Delete"
            danger: true
            onActivated: MainWindow.deleteClass()
        }
    }
}
