import QtQuick
import QuillMark

// The muted explanatory sentence of a settings section, wrapped to its width.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: Theme.muted
    font.pointSize: Theme.points(13.5)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
