import QtQuick
import QuillMark

// A small capitals caption of the view options card.
Text {
    textFormat: Text.PlainText
    color: Theme.muted
    font.pixelSize: 11
    font.weight: 700
    font.letterSpacing: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
