import QtQuick
import QuillMark

// The editor of the user's quotes: a caption and hint over a text area (one quote a line), the
// notes under it (what saving keeps, and why the last save failed), then a save and a cancel
// button, each raising its own signal; the screen keeps the text.
Column {
    id: editor

    property string text
    property string placeholderText
    property string label
    property string caption
    property string hint
    property string footnote
    property string error
    property string saveText
    property string cancelText

    signal edited(string text)
    signal saveActivated()
    signal cancelActivated()

    function takeKeyboard() { area.focusInput() }

    spacing: 10

    Item {
        width: editor.width
        height: Math.max(captionText.implicitHeight, hintText.implicitHeight)
        visible: editor.caption.length > 0 || editor.hint.length > 0

        Text {
            id: captionText
            width: Math.max(0, parent.width - hintText.implicitWidth)
            text: editor.caption
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.faint
            font.pointSize: Theme.points(11.5)
            font.weight: 700
            font.letterSpacing: 1.6
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: hintText
            x: parent.width - width
            text: editor.hint
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    TextArea {
        id: area
        objectName: "quotesArea"
        width: editor.width
        height: 130
        text: editor.text
        placeholderText: editor.placeholderText
        label: editor.label
        // Each line as long as a quote is kept.
        maximumLength: 200
        lengthInUnits: true
        limitPerLine: true
        onEdited: (text) => editor.edited(text)
    }
    Text {
        objectName: "quotesFootnote"
        width: editor.width
        visible: text.length > 0
        text: editor.footnote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Text {
        objectName: "quotesError"
        width: editor.width
        visible: text.length > 0
        text: editor.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: Theme.typeCaption
        font.weight: 600
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Row {
        objectName: "quotesButtons"
        spacing: 10
        height: 40

        PushButton {
            objectName: "saveQuotesButton"
            height: 40
            text: editor.saveText
            // Both labels keep the body size although the pills are the short ones.
            labelSize: Theme.typeLabel
            primary: true
            onActivated: editor.saveActivated()
        }
        PushButton {
            objectName: "cancelQuotesButton"
            height: 40
            text: editor.cancelText
            labelSize: Theme.typeLabel
            fill: Theme.card
            borderColor: Theme.line
            borderWidth: 1
            onActivated: editor.cancelActivated()
        }
    }
}
