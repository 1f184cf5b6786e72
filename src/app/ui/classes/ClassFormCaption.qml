import QtQuick
import QuillMark

// A caption of the class form: a section's (15 px bold, ink) or a group's inside a section
// (the muted 13.5 px of a field caption).
Text {
    property bool group: false

    textFormat: Text.PlainText
    elide: Text.ElideRight
    color: group ? Theme.muted : Theme.ink
    font.pointSize: group ? Theme.points(13.5) : Theme.points(15)
    font.weight: group ? 600 : 700
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
