import QtQuick
import QuillMark

// Why Plan study planned nothing, under the UP FIRST actions: the words come where the keyboard
// is not, so they are told once as they appear rather than read where they lie as well.
Text {
    id: hint

    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: Theme.ink
    font.pixelSize: Theme.typeDetail
    Accessible.ignored: true

    Announcement {
        message: hint.text
    }
}
