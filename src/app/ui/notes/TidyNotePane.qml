import QtQuick
import QuillMark

// One version of a note in the tidy review: a small title over a rounded, scrolling reading
// area with the note rendered as the editor's preview renders it. A link in the note is handed
// to the sheet.
Column {
    id: pane

    required property string title
    required property RowModel blocks
    required property real readingHeight

    signal linkActivated(string url)

    spacing: 6

    Text {
        width: pane.width
        text: pane.title
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: 14
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        width: pane.width
        height: pane.readingHeight
        radius: 16
        color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
        // The frame shows where the keyboard is while it scrolls the note.
        border.width: reader.activeFocus ? 2 : 0
        border.color: Theme.accentInk
        clip: true

        // The note reader of the editor's preview, without ticking: this is only a comparison.
        MarkdownView {
            id: reader
            objectName: "tidyReader"
            anchors.fill: parent
            rows: pane.blocks
            tickable: false
            inset: 14
            accessibleName: pane.title
            onLinkClicked: (url) => pane.linkActivated(url)
        }
    }
}
