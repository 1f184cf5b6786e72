import QtQuick
import QuillMark

// The account card's title.
Text {
    text: "Account"
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: Theme.ink
    font.pointSize: Theme.points(19)
    font.weight: 700
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
