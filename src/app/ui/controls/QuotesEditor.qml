import QtQuick
import QuillMark

// The editor of the user's quotes: a text area (one quote a line) over a save and a cancel
// button, each raising its own signal; the screen keeps the text.
Column {
    id: editor

    property string text
    property string placeholderText
    property string label
    property string saveText
    property string cancelText

    signal edited(string text)
    signal saveActivated()
    signal cancelActivated()

    spacing: 12

    TextArea {
        objectName: "quotesArea"
        width: editor.width
        height: 120
        text: editor.text
        placeholderText: editor.placeholderText
        label: editor.label
        onEdited: (text) => editor.edited(text)
    }
    Row {
        objectName: "quotesButtons"
        spacing: 10
        height: 40

        PushButton {
            objectName: "saveQuotesButton"
            height: 40
            text: editor.saveText
            fill: Theme.accentInk
            ink: Theme.onAccent
            onActivated: editor.saveActivated()
        }
        PushButton {
            objectName: "cancelQuotesButton"
            height: 40
            text: editor.cancelText
            onActivated: editor.cancelActivated()
        }
    }
}
