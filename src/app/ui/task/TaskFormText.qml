import QtQuick
import QuillMark

// A labelled one-line text field of the task form. It shows the form's text when the form is
// published and reports every edit; Return reports `submitted`.
Column {
    id: field

    required property string label
    required property string value
    property string placeholder

    signal edited(string text)
    signal submitted(string text)

    function clear() {
        input.clear()
    }

    spacing: 4

    Text {
        text: field.label
        color: Theme.muted
        font.pixelSize: 13
        font.weight: 600
    }
    Rectangle {
        width: parent.width
        height: 38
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
            onTextEdited: field.edited(text)
            Keys.onReturnPressed: field.submitted(text)
            Keys.onEnterPressed: field.submitted(text)
        }
        Text {
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            text: field.placeholder
            textFormat: Text.PlainText
            color: Theme.faint
            font.pixelSize: 15
            elide: Text.ElideRight
        }
    }
}
