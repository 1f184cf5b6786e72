import QtQuick
import QuillMark

// A spaced caption of the notebooks grid ("ALL NOTEBOOKS", "RECENTLY EDITED").
Text {
    textFormat: Text.PlainText
    color: Theme.muted
    font.pixelSize: Theme.typeKicker
    font.weight: 700
    font.letterSpacing: 1.4
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
