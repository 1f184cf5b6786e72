import QtQuick
import QuillMark

// The formatting toolbar's commands, in five groups. A command only names its format key. Where
// the row is narrower than the commands a group goes whole to the next line, so every command is
// drawn in full and within reach.
Flow {
    id: commands

    // A command was chosen: its format key.
    signal chosen(string key)

    leftPadding: 20
    rightPadding: 20
    spacing: 2

    Row {
        spacing: 2

        FormatButton { label: "Heading 1"; glyph: "H1"; strong: true; onActivated: commands.chosen("h1") }
        FormatButton { label: "Heading 2"; glyph: "H2"; strong: true; onActivated: commands.chosen("h2") }
        FormatButton { label: "Heading 3"; glyph: "H3"; strong: true; onActivated: commands.chosen("h3") }
        FormatButton { label: "Body text"; glyph: "Body"; onActivated: commands.chosen("body") }
    }
    Row {
        spacing: 2

        ToolbarDivider { drawn: parent.x > commands.leftPadding }
        FormatButton { label: "Bold"; glyph: "B"; strong: true; onActivated: commands.chosen("bold") }
        FormatButton { label: "Italic"; glyph: "I"; strong: true; italic: true; onActivated: commands.chosen("italic") }
        FormatButton { label: "Underline"; glyph: "U\u0332"; onActivated: commands.chosen("underline") }
        FormatButton {
            label: "Highlight"
            glyph: "H"
            strong: true
            glyphColor: Theme.penHighlight
            onActivated: commands.chosen("highlight")
        }
    }
    Row {
        spacing: 2

        ToolbarDivider { drawn: parent.x > commands.leftPadding }
        PenSwatch { label: "Red pen"; colour: Theme.penRed; onActivated: commands.chosen("pen-red") }
        PenSwatch { label: "Orange pen"; colour: Theme.penOrange; onActivated: commands.chosen("pen-orange") }
        PenSwatch { label: "Green pen"; colour: Theme.penGreen; onActivated: commands.chosen("pen-green") }
        PenSwatch { label: "Blue pen"; colour: Theme.penBlue; onActivated: commands.chosen("pen-blue") }
        PenSwatch { label: "Purple pen"; colour: Theme.penPurple; onActivated: commands.chosen("pen-purple") }
        FormatButton { label: "Default colour"; glyph: "A"; onActivated: commands.chosen("ink") }
        FormatButton { label: "Bulleted list"; glyph: "\u2022 \u2261"; onActivated: commands.chosen("bullet") }
        FormatButton { label: "Numbered list"; glyph: "1. \u2261"; onActivated: commands.chosen("numbered") }
        FormatButton { label: "Checklist"; glyph: "\u2611"; onActivated: commands.chosen("checklist") }
    }
    Row {
        spacing: 2

        ToolbarDivider { drawn: parent.x > commands.leftPadding }
        FormatButton { label: "Quote"; glyph: "\u275e"; onActivated: commands.chosen("quote") }
        FormatButton { label: "Inline code"; glyph: "<>"; strong: true; onActivated: commands.chosen("code") }
        FormatButton { label: "Code block"; glyph: "{ }"; strong: true; onActivated: commands.chosen("code-block") }
    }
    Row {
        spacing: 2

        ToolbarDivider { drawn: parent.x > commands.leftPadding }
        FormatButton { label: "Two columns"; glyph: "Cols"; onActivated: commands.chosen("columns") }
        FormatButton { label: "Insert table"; glyph: "Table"; onActivated: commands.chosen("table") }
        FormatButton { label: "Link"; glyph: "Link"; onActivated: commands.chosen("link") }
    }
}
