pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// One weekly meeting of the class form on its own card: its heading (with "Remove" and a label
// field for every meeting after the first), seven day chips, and its start, end and room.
Rectangle {
    id: editor

    required property int index
    required property string title
    required property string start
    required property string end
    required property string room
    required property string label
    required property var days
    required property bool removable

    signal remove(int index)
    // "start", "end", "room" or "label" of meeting `index` edited, with the whole text.
    signal fieldEdited(string field, int index, string text)
    signal toggleDay(int index, int day)

    readonly property var dayNames: ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]

    implicitHeight: lines.implicitHeight + 32
    radius: 18
    color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
    Accessible.ignored: true

    Column {
        id: lines
        x: 16
        y: 16
        width: editor.width - 32
        spacing: 12

        Item {
            width: lines.width
            height: Math.max(heading.implicitHeight, removeButton.visible ? 32 : 0)

            Text {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (removeButton.visible ? removeButton.width + 8 : 0)
                text: editor.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.ink
                font.pointSize: Theme.points(14.5)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Pressable {
                id: removeButton
                destructive: true
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: editor.removable
                width: removeLabel.implicitWidth + 20
                height: 32
                radius: 16
                ringRadius: 12
                bodyColor: hovered ? Theme.accentSoft : "transparent"
                Accessible.name: RecordName.of("Remove", editor.title, "meeting")
                Accessible.ignored: !visible
                onActivated: editor.remove(editor.index)

                Text {
                    id: removeLabel
                    anchors.centerIn: parent
                    text: "Remove"
                    textFormat: Text.PlainText
                    color: Theme.accentInk
                    font.pixelSize: Theme.typeSmallLabel
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !removeButton.visible
                }
            }
        }
        LabeledField {
            width: lines.width
            visible: editor.removable
            label: "Label (optional)"
            placeholderText: "e.g. Lab"
            text: editor.label
            // As long as a label is kept.
            field.maximumLength: 80
            onEdited: (text) => editor.fieldEdited("label", editor.index, text)
        }
        Row {
            spacing: 6
            Accessible.role: Accessible.Grouping
            Accessible.name: editor.title + " days"

            Repeater {
                model: 7
                ChoiceChip {
                    required property int index
                    width: Math.max(48, minimumWidth)
                    text: editor.dayNames[index]
                    selected: editor.days !== undefined && editor.days.length > index && editor.days[index] === true
                    onActivated: editor.toggleDay(editor.index, index)
                }
            }
        }
        Row {
            spacing: 12
            LabeledField {
                width: (lines.width - 24) / 3
                label: "Starts"
                placeholderText: "09:00"
                hintIsExample: true
                text: editor.start
                onEdited: (text) => editor.fieldEdited("start", editor.index, text)
            }
            LabeledField {
                width: (lines.width - 24) / 3
                label: "Ends"
                placeholderText: "10:15"
                hintIsExample: true
                text: editor.end
                onEdited: (text) => editor.fieldEdited("end", editor.index, text)
            }
            LabeledField {
                width: (lines.width - 24) / 3
                label: "Room (optional)"
                placeholderText: "Sci 204"
                hintIsExample: true
                text: editor.room
                // As long as a room is kept.
                field.maximumLength: 200
                onEdited: (text) => editor.fieldEdited("room", editor.index, text)
            }
        }
    }
}
