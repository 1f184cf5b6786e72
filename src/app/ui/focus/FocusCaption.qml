import QtQuick
import QuillMark

// The small spaced capitals over a focus screen's part ("SOUND", "ROUND 2 OF 4").
Text {
    color: Theme.faint
    font.pointSize: Theme.points(11.5)
    font.weight: 700
    font.letterSpacing: 1.2
    elide: Text.ElideRight
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
}
