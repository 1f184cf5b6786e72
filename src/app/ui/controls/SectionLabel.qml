import QtQuick
import QuillMark

// The upper-case heading over a group of settings (the screen writes the capitals).
Text {
    textFormat: Text.PlainText
    color: Theme.faint
    font.pointSize: Theme.points(11.5)
    font.weight: 700
    font.letterSpacing: 1.2
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
