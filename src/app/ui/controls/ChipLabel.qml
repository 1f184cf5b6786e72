import QtQuick
import QuillMark

// A chip's label: one line of plain text in the chips' type, cut short with an ellipsis where it
// would run past what its chip leaves it; a screen reader reads it whole.
Text {
    // The most the label may take.
    property real room: Infinity

    width: Math.max(0, Math.min(Math.ceil(implicitWidth), room))
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    font.pixelSize: Theme.typeSmallLabel
    font.weight: 600
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
