import QtQuick
import QuillMark

// The settings page's big title over the settings home.
Text {
    text: "Profile"
    textFormat: Text.PlainText
    elide: Text.ElideRight
    color: Theme.ink
    font.pointSize: Theme.points(34)
    font.weight: 700
    font.letterSpacing: -0.68
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
