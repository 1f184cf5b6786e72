import QtQuick
import QuillMark

// A fenced code block of a rendered note: the code as written, wrapped, in a framed box with an
// accent stripe. Menlo where it exists, else the system's fixed-pitch font.
Rectangle {
    id: box
    objectName: "codeBlock"

    required property readerBlock block
    // As a rendered text's: the code's widest word is measured only where it is asked for.
    property bool measured: false
    // The stripe and the padding either side of the code.
    readonly property real inset: 3 + 24
    readonly property real naturalWidth: code.implicitWidth + inset
    readonly property real leastWidth: measured ? words.widestWord(block.text) + inset : 0

    implicitHeight: code.implicitHeight + 24
    radius: 12
    color: Theme.cardSunken
    border.width: 1
    border.color: Theme.chip
    Accessible.ignored: true

    // The accent stripe down the whole left edge, cut only where the frame's corners round off:
    // the left side of a box shaped as the inside of the frame, clipped to the stripe's width.
    Item {
        objectName: "codeStripe"
        width: 3
        height: box.height
        clip: true
        Rectangle {
            x: box.border.width
            y: box.border.width
            width: 2 * radius
            height: box.height - 2 * box.border.width
            radius: box.radius - box.border.width
            color: Theme.brand
        }
    }
    WordMetrics {
        id: words
        size: code.font.pixelSize
        font: code.font
    }
    Text {
        id: code
        objectName: "codeText"
        x: 3 + 12
        y: 12
        width: box.width - box.inset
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
