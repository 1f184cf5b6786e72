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

    signal remove(int index)
    // "start", "end" or "room" of meeting `index` edited.
    signal fieldEdited(string field, int index, string text)
    signal toggleDay(int index, int day)

    readonly property var dayLetters: ["M", "T", "W", "T", "F", "S", "S"]
    readonly property var dayNames: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                     "Saturday", "Sunday"]

    spacing: 8

    Item {
        width: editor.width
        height: 36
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
        ChoiceChip {
            anchors.right: parent.right
            visible: editor.removable
            text: "Remove"
            checkable: false
            Accessible.name: "Remove " + editor.title
            onActivated: editor.remove(editor.index)
        }
    }
    Row {
        spacing: 12
        LabeledField {
            width: (editor.width - 24) / 3
            label: "Starts"
            text: editor.start
            onEdited: (text) => editor.fieldEdited("start", editor.index, text)
        }
        LabeledField {
            width: (editor.width - 24) / 3
            label: "Ends"
            text: editor.end
            onEdited: (text) => editor.fieldEdited("end", editor.index, text)
        }
        LabeledField {
            width: (editor.width - 24) / 3
            label: "Room"
            text: editor.room
            onEdited: (text) => editor.fieldEdited("room", editor.index, text)
        }
    }
    Row {
        spacing: 6
        Repeater {
            model: 7
            ChoiceChip {
                required property int index
                text: editor.dayLetters[index]
                Accessible.name: editor.dayNames[index]
                selected: editor.days[index] === true
                onActivated: editor.toggleDay(editor.index, index)
            }
        }
    }
}
