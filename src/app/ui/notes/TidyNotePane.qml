pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// One version of a note in the tidy review: a small title over a rounded, scrolling reading
// area with the note's rendered blocks (headings larger, list items marked, checked items
// ticked). A link in the note is handed to the sheet.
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
        color: Theme.inset
        border.width: 1
        border.color: Theme.line
        clip: true

        Flickable {
            id: reader
            anchors.fill: parent
            anchors.margins: 1
            contentWidth: width
            contentHeight: blockColumn.implicitHeight + 28
            boundsBehavior: Flickable.StopAtBounds
            QQC.ScrollBar.vertical: QQC.ScrollBar {}

            Column {
                id: blockColumn
                x: 14
                y: 14
                width: reader.width - 28
                spacing: 6

                Text {
                    width: parent.width
                    visible: noteBlocks.count === 0
                    text: "This note is empty."
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: 14
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
                Repeater {
                    id: noteBlocks
                    model: pane.blocks
                    delegate: Text {
                        required property string kind
                        required property string styled
                        required property int number
                        required property bool done

                        readonly property string mark: kind === "ul" ? "•  "
                                                       : kind === "ol" ? number + ".  "
                                                       : kind === "check" ? (done ? "☑  " : "☐  ")
                                                       : ""
                        width: blockColumn.width
                        leftPadding: kind === "quote" ? 12 : 0
                        // Our own escaping writer made `styled`; the list marks are plain.
                        text: mark.length > 0 ? mark + styled : styled
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        color: kind === "quote" ? Theme.muted : Theme.ink
                        linkColor: Theme.accentInk
                        font.pixelSize: kind === "h1" ? 20 : kind === "h2" ? 17 : kind === "h3" ? 16 : 14
                        font.weight: kind.startsWith("h") ? 700 : 400
                        onLinkActivated: (url) => pane.linkActivated(url)
                        Accessible.role: Accessible.StaticText
                        // What a screen reader reads: the text without its markup.
                        Accessible.name: mark + styled.replace(/<[^>]*>/g, "").replace(/&lt;/g, "<")
                                                .replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
                                                .replace(/&#39;/g, "'").replace(/&amp;/g, "&")
                    }
                }
            }
        }
    }
}
