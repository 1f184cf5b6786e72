import QtQuick
import QuillMark

// A labelled one-line field of the quick-add panel (due day, due time). The panel's record
// supplies the text; every edit goes out through `edited`.
Column {
    id: field

    required property string label
    required property string value
    signal edited(string text)

    spacing: 4

    Text {
        text: field.label
        color: Theme.muted
        font.pixelSize: 12
        font.weight: 600
    }
    Rectangle {
        width: field.width
        height: 34
        radius: 10
        color: Theme.inset
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Theme.accentInk : Theme.line

        TextInput {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.ink
            font.pixelSize: 14
            clip: true
            text: field.value
            Accessible.role: Accessible.EditableText
            Accessible.name: field.label
            onTextEdited: field.edited(text)
        }
    }
}
