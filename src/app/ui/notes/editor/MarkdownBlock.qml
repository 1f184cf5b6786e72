pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One rendered block of a note, drawn by the view of its kind: only that view exists. A kind
// this program does not draw ("cols" never reaches here) shows nothing and takes no height.
Item {
    id: host

    required property readerBlock block
    property bool tickable: true

    signal linkClicked(string url)
    signal toggleCheck(int line)

    readonly property string kind: block.kind

    // As tall as the one view present (the repeaters themselves are empty).
    implicitHeight: {
        let tallest = 0
        for (let i = 0; i < host.children.length; ++i)
            tallest = Math.max(tallest, host.children[i].implicitHeight)
        return tallest
    }

    // Headings and paragraphs.
    Repeater {
        model: host.kind === "h1" || host.kind === "h2" || host.kind === "h3" || host.kind === "p" ? 1 : 0
        delegate: MarkdownText {
            width: host.width
            text: host.block.styled
            plainText: host.block.plain
            fontSize: host.kind === "h1" ? 26 : host.kind === "h2" ? 21
                    : host.kind === "h3" ? 17.5 : 15.5
            onLinkClicked: (url) => host.linkClicked(url)
        }
    }
    Repeater {
        model: host.kind === "blank" ? 1 : 0
        delegate: Item {
            width: host.width
            implicitHeight: 10
        }
    }
    Repeater {
        model: host.kind === "quote" ? 1 : 0
        delegate: Item {
            width: host.width
            implicitHeight: quoteText.implicitHeight

            Rectangle {
                width: 3
                height: parent.height
                color: Theme.brand
            }
            MarkdownText {
                id: quoteText
                x: 15
                width: parent.width - 15
                text: host.block.styled
                plainText: host.block.plain
                color: Theme.muted
                onLinkClicked: (url) => host.linkClicked(url)
            }
        }
    }
    Repeater {
        model: host.kind === "ul" || host.kind === "ol" ? 1 : 0
        delegate: Item {
            width: host.width
            implicitHeight: Math.max(marker.implicitHeight, itemText.implicitHeight)

            Text {
                id: marker
                x: 6
                width: Math.max(18, implicitWidth)
                horizontalAlignment: Text.AlignRight
                text: host.kind === "ul" ? "\u2022" : host.block.number + "."
                textFormat: Text.PlainText
                color: Theme.muted
                font.pointSize: Theme.points(15.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            MarkdownText {
                id: itemText
                x: marker.x + marker.width + 6
                width: parent.width - x
                text: host.block.styled
                plainText: host.block.plain
                onLinkClicked: (url) => host.linkClicked(url)
            }
        }
    }
    Repeater {
        model: host.kind === "check" ? 1 : 0
        delegate: MarkdownCheckItem {
            width: host.width
            block: host.block
            tickable: host.tickable
            onLinkClicked: (url) => host.linkClicked(url)
            onToggleCheck: (line) => host.toggleCheck(line)
        }
    }
    Repeater {
        model: host.kind === "code" ? 1 : 0
        delegate: MarkdownCodeBlock {
            width: host.width
            block: host.block
        }
    }
    Repeater {
        model: host.kind === "table" ? 1 : 0
        delegate: MarkdownTable {
            width: host.width
            block: host.block
            onLinkClicked: (url) => host.linkClicked(url)
        }
    }
}
