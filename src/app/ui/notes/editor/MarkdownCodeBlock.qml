import QtQuick
import QuillMark

// A fenced code block of a rendered note: the code as written, wrapped, in a framed box with an
// accent stripe. Menlo where it exists, else the system's fixed-pitch font.
Rectangle {
    id: box

    required property readerBlock block

    implicitHeight: code.implicitHeight + 24
    radius: 12
    color: Theme.cardSunken
    border.width: 1
    border.color: Theme.chip
    Accessible.ignored: true

    // The accent stripe along the left edge, kept clear of the rounded corners.
    Rectangle {
        x: 1
        y: 8
        width: 3
        height: box.height - 16
        radius: 1.5
        color: Theme.brand
    }
    Text {
        id: code
        x: 1 + 3 + 12
        y: 12
        width: box.width - 2 - 3 - 24
        text: box.block.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.chipInk
        // Menlo is not on Linux: the fontconfig name "monospace" is the system fixed-pitch font.
        font.family: "monospace"
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: box.block.text
    }
}
