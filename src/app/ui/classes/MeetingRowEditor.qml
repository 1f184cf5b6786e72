pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// One weekly meeting time of the class form: its start and end, its room and seven day chips.
Column {
    id: editor

    required property int index
    required property string title
    required property string start
    required property string end
    required property string room
    required property var days
    required property bool removable

    readonly property var dayLetters: ["M", "T", "W", "T", "F", "S", "S"]
    readonly property var dayNames: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                     "Saturday", "Sunday"]

    spacing: 8

    Item {
        width: editor.width
        height: 28
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: editor.title
            color: Theme.ink
            font.pixelSize: 15
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        FormChip {
            anchors.right: parent.right
            visible: editor.removable
            label: "Remove"
            accessibleName: "Remove " + editor.title
            selected: false
            onActivated: MainWindow.removeMeeting(editor.index)
        }
    }
    Row {
        spacing: 12
        FormTextField {
            width: (editor.width - 24) / 3
            label: "Starts"
            key: "start"
            value: editor.start
            onEdited: (key, text) => MainWindow.meetingFieldEdited(key, editor.index, text)
        }
        FormTextField {
            width: (editor.width - 24) / 3
            label: "Ends"
            key: "end"
            value: editor.end
            onEdited: (key, text) => MainWindow.meetingFieldEdited(key, editor.index, text)
        }
        FormTextField {
            width: (editor.width - 24) / 3
            label: "Room"
            key: "room"
            value: editor.room
            onEdited: (key, text) => MainWindow.meetingFieldEdited(key, editor.index, text)
        }
    }
    Row {
        spacing: 6
        Repeater {
            model: 7
            FormChip {
                required property int index
                label: editor.dayLetters[index]
                accessibleName: editor.dayNames[index]
                selected: editor.days[index] === true
                onActivated: MainWindow.toggleMeetingDay(editor.index, index)
            }
        }
    }
}
