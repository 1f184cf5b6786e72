import QtQuick
import QuillMark

// How often a fully online class nudges its student to look over its work, and at what time;
// the time row shows for every choice but "Off".
Column {
    id: field

    required property RowModel choices
    required property string every
    required property string time

    // A frequency chip picked, with its key ("0" to "3").
    signal chosen(string key)
    signal timeEdited(string text)

    spacing: 10

    TaskFormChips {
        width: field.width
        heading: "Remind me to check in"
        choices: field.choices
        selected: field.every
        onChosen: (key) => field.chosen(key)
    }
    Row {
        width: field.width
        height: 40
        spacing: 10
        visible: field.every !== "0"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "At"
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
        TextField {
            id: timeInput
            width: 130
            height: 40
            fontSize: 15
            text: field.time
            placeholderText: "18:00"
            hintIsExample: true
            label: "Check-in time"
            onEdited: (text) => field.timeEdited(text)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: field.width - x
            text: "A nudge to look over its assignments. Quiet hours are respected."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
    }
}
