import QtQuick
import QuillMark

// Why the open note's last save (or print, export or delete) failed, in one line of danger text:
// never wrapped nor cut short with an ellipsis. Where its host gives it less room than the line
// needs, the rest is clipped at its edge; a screen reader still hears the whole reason.
Text {
    id: line
    objectName: "noteErrorLine"
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    clip: true
    color: Theme.dangerInk
    font.pixelSize: Theme.typeDetail
    // Spoken as it appears, wherever the keyboard is (the note's Save, Print): the notification
    // carries the words.
    Accessible.ignored: true

    Announcement {
        message: line.text
    }
}
