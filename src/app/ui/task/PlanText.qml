import QtQuick
import QuillMark

// A wrapping line of a planning section, read out as what it shows while shown; 14 px ink by default, the
// muted hint look with `hint`. Its size is given in pixels, halves included (13.5 px).
Text {
    property bool hint: false
    property real pixels: Theme.typeDetail

    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: hint ? Theme.muted : Theme.ink
    font.pointSize: Theme.points(pixels)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
}
