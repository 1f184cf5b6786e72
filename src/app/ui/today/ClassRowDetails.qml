import QtQuick
import QuillMark

// The open part of a class row: the meeting's days, time, room, teacher and notes, and the way
// to the class's notebook and to its form. Clicks outside the two buttons do nothing.
Column {
    id: details

    property string classId
    property string name
    property string days
    property string timeRange
    property string room
    property string teacher
    property string classNotes

    signal openNotebook(string classId)
    signal editClass(string classId)

    Rectangle {
        width: details.width
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
    Column {
        x: 22
        width: details.width - 44
        topPadding: 16
        bottomPadding: 22
        spacing: 8

        ClassDetailLine { width: parent.width; label: "Days"; value: details.days }
        ClassDetailLine { width: parent.width; label: "Time"; value: details.timeRange }
        ClassDetailLine {
            width: parent.width
            visible: details.room.length > 0
            label: "Room"
            value: details.room
        }
        ClassDetailLine {
            width: parent.width
            visible: details.teacher.length > 0
            label: "Teacher"
            value: details.teacher
        }
        ClassDetailLine {
            width: parent.width
            visible: details.classNotes.length > 0
            label: "Notes"
            value: details.classNotes
        }
        Item {
            width: parent.width
            height: 48

            Row {
                y: 8
                spacing: 10

                PushButton {
                    objectName: "openNotesButton"
                    height: 40
                    text: "Open notes"
                    icon: IconKind.Book
                    description: RecordName.of("Open notes for", details.name, "this class")
                    fill: Theme.accentSoft
                    ink: Theme.accentInk
                    onActivated: details.openNotebook(details.classId)
                }
                PushButton {
                    objectName: "editClassButton"
                    height: 40
                    text: "Edit class"
                    icon: IconKind.Pencil
                    description: RecordName.of("Edit", details.name, "class")
                    fill: Theme.card
                    ink: Theme.ink
                    borderColor: Theme.line
                    borderWidth: 1
                    onActivated: details.editClass(details.classId)
                }
            }
        }
    }
}
