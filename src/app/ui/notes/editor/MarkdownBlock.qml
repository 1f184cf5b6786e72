import QtQuick
import QuillMark

// One rendered block of a note, drawn by the view of its kind: only that view is made. A kind
// this program does not draw ("cols" never reaches here) shows nothing and takes no height.
// The views are made by a loader and read this block by id: a bound component cannot be made by
// a loader inside a list view's delegate in this Qt, so they are left unbound.
// qmllint disable unqualified
Item {
    id: host

    required property readerBlock block
    property bool tickable: true
    // Inside a column the block's widths share out the section: `naturalWidth` is what it takes
    // unwrapped, `leastWidth` the narrowest it is laid out at (its widest word and its fixed
    // parts). Elsewhere the words are not measured.
    property bool measured: false
    // Every kind view below declares both.
    // qmllint disable type
    readonly property real naturalWidth: view.item ? view.item.naturalWidth : 0
    readonly property real leastWidth: view.item ? view.item.leastWidth : 0
    // qmllint enable type

    signal linkClicked(string url)
    signal toggleCheck(int line)

    readonly property string kind: block.kind

    implicitHeight: view.item ? view.implicitHeight : 0

    Loader {
        id: view
        width: host.width
        sourceComponent: host.kind === "h1" || host.kind === "h2" || host.kind === "h3" || host.kind === "p" ? textView
                       : host.kind === "blank" ? blankView
                       : host.kind === "quote" ? quoteView
                       : host.kind === "ul" || host.kind === "ol" ? listItemView
                       : host.kind === "check" ? checkView
                       : host.kind === "code" ? codeView
                       : host.kind === "table" ? tableView
                       : null
    }

    // Headings and paragraphs.
    Component {
        id: textView

        MarkdownText {
            readonly property real naturalWidth: implicitWidth

            text: host.block.styled
            plainText: host.block.plain
            measured: host.measured
            headingLevel: host.kind === "h1" ? 1 : host.kind === "h2" ? 2 : host.kind === "h3" ? 3 : 0
            fontSize: host.kind === "h1" ? 26 : host.kind === "h2" ? 21
                    : host.kind === "h3" ? 17.5 : 15.5
            onLinkClicked: (url) => host.linkClicked(url)
        }
    }
    Component {
        id: blankView

        Item {
            readonly property real naturalWidth: 0
            readonly property real leastWidth: 0
            implicitHeight: 10
        }
    }
    Component {
        id: quoteView

        Item {
            readonly property real naturalWidth: quoteText.x + quoteText.implicitWidth
            readonly property real leastWidth: quoteText.x + quoteText.leastWidth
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
                measured: host.measured
                color: Theme.muted
                onLinkClicked: (url) => host.linkClicked(url)
            }
        }
    }
    Component {
        id: listItemView

        Item {
            readonly property real naturalWidth: itemText.x + itemText.implicitWidth
            readonly property real leastWidth: itemText.x + itemText.leastWidth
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
                measured: host.measured
                onLinkClicked: (url) => host.linkClicked(url)
            }
        }
    }
    Component {
        id: checkView

        MarkdownCheckItem {
            block: host.block
            tickable: host.tickable
            measured: host.measured
            onLinkClicked: (url) => host.linkClicked(url)
            onToggleCheck: (line) => host.toggleCheck(line)
        }
    }
    Component {
        id: codeView

        MarkdownCodeBlock {
            block: host.block
            measured: host.measured
        }
    }
    Component {
        id: tableView

        // Inside a column it asks for room for its cells' words, so that a column beside it with
        // room to spare gives that room up before a heading breaks letter by letter.
        MarkdownTable {
            block: host.block
            measured: host.measured
            onLinkClicked: (url) => host.linkClicked(url)
        }
    }
    // qmllint enable unqualified
}
