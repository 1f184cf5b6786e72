pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The formatting commands above the note body, in five groups. A command only names its format
// key; the body editor applies it. Narrower than its row, the strip scrolls sideways.
Flickable {
    id: strip

    // A command was chosen: its format key.
    signal chosen(string key)

    implicitHeight: 42
    contentWidth: commands.implicitWidth
    contentHeight: 42
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.ignored: true

    // The commands come right after the editor's first frame: that frame is for the note's
    // first lines, and the 23 commands were a large share of it.
    FrameWatch {
        onFrameOut: {
            commands.active = true
            watching = false
        }
    }
    Loader {
        id: commands
        y: 5
        active: false
        sourceComponent: commandRow
    }

    Component {
        id: commandRow

        Row {
            leftPadding: 20
            rightPadding: 20
            spacing: 2

            FormatButton { label: "Heading 1"; glyph: "H1"; strong: true; onActivated: strip.chosen("h1") }
            FormatButton { label: "Heading 2"; glyph: "H2"; strong: true; onActivated: strip.chosen("h2") }
            FormatButton { label: "Heading 3"; glyph: "H3"; strong: true; onActivated: strip.chosen("h3") }
            FormatButton { label: "Body text"; glyph: "Body"; onActivated: strip.chosen("body") }
            ToolbarDivider {}
            FormatButton { label: "Bold"; glyph: "B"; strong: true; onActivated: strip.chosen("bold") }
            FormatButton { label: "Italic"; glyph: "I"; strong: true; italic: true; onActivated: strip.chosen("italic") }
            FormatButton { label: "Underline"; glyph: "U\u0332"; onActivated: strip.chosen("underline") }
            FormatButton {
                label: "Highlight"
                glyph: "H"
                strong: true
                glyphColor: Theme.penHighlight
                onActivated: strip.chosen("highlight")
            }
            ToolbarDivider {}
            PenSwatch { label: "Red pen"; colour: Theme.penRed; onActivated: strip.chosen("pen-red") }
            PenSwatch { label: "Orange pen"; colour: Theme.penOrange; onActivated: strip.chosen("pen-orange") }
            PenSwatch { label: "Green pen"; colour: Theme.penGreen; onActivated: strip.chosen("pen-green") }
            PenSwatch { label: "Blue pen"; colour: Theme.penBlue; onActivated: strip.chosen("pen-blue") }
            PenSwatch { label: "Purple pen"; colour: Theme.penPurple; onActivated: strip.chosen("pen-purple") }
            FormatButton { label: "Default colour"; glyph: "A"; onActivated: strip.chosen("ink") }
            FormatButton { label: "Bulleted list"; glyph: "\u2022 \u2261"; onActivated: strip.chosen("bullet") }
            FormatButton { label: "Numbered list"; glyph: "1. \u2261"; onActivated: strip.chosen("numbered") }
            FormatButton { label: "Checklist"; glyph: "\u2611"; onActivated: strip.chosen("checklist") }
            ToolbarDivider {}
            FormatButton { label: "Quote"; glyph: "\u275e"; onActivated: strip.chosen("quote") }
            FormatButton { label: "Inline code"; glyph: "<>"; strong: true; onActivated: strip.chosen("code") }
            FormatButton { label: "Code block"; glyph: "{ }"; strong: true; onActivated: strip.chosen("code-block") }
            ToolbarDivider {}
            FormatButton { label: "Two columns"; glyph: "Cols"; onActivated: strip.chosen("columns") }
            FormatButton { label: "Insert table"; glyph: "Table"; onActivated: strip.chosen("table") }
            FormatButton { label: "Link"; glyph: "Link"; onActivated: strip.chosen("link") }
        }
    }
}
