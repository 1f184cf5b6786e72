import QtQuick
import QuillMark

// A wrapping line of a planning section, read out as what it shows while shown; 14 px ink by default, the
// muted hint look with `hint`.
Text {
    property bool hint: false

    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: hint ? Theme.muted : Theme.ink
    font.pixelSize: Theme.typeDetail
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
}
