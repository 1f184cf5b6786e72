import QtQuick
import QuillMark

// A labelled one-line field of a form sheet. It shows `value` until the user types, and
// reports every edit with the field's key.
Column {
    id: field

    required property string label
    required property string key
    required property string value
    property string placeholder

    signal edited(string key, string text)

    spacing: 6
    // A value the program replaces (a form reset, a filled-in weight) shows even after typing.
    onValueChanged: if (input.text !== field.value) input.text = field.value

    Text {
        text: field.label
        color: Theme.muted
        font.pixelSize: 13
        font.weight: 600
        textFormat: Text.PlainText
    }
    Rectangle {
        width: field.width
        height: 40
        radius: 10
        color: Theme.cardSunken
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Theme.accentInk : Theme.line

        TextInput {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            verticalAlignment: TextInput.AlignVCenter
            text: field.value
            color: Theme.ink
            selectionColor: Theme.accentTint
            selectedTextColor: Theme.ink
            font.pixelSize: 15
            clip: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: field.label
            onTextEdited: field.edited(field.key, text)
        }
        Text {
            anchors.fill: parent
            anchors.leftMargin: 12
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            text: field.placeholder
            color: Theme.faint
            font.pixelSize: 15
            textFormat: Text.PlainText
        }
    }
}
