import QtQuick
import QuillMark

// One row of a rendered note: a block, or a two-column section whose columns stand side by side
// with a hairline between them. The columns are made by a loader, only for such a section, and
// read this row by id: a bound component cannot be made by a loader inside a list view's delegate
// in this Qt, so they are left unbound.
// qmllint disable unqualified
Item {
    id: row

    required property readerBlock block
    property bool tickable: true

    signal linkClicked(string url)
    signal toggleCheck(int line)

    readonly property bool columnsRow: block.kind === "cols"
    readonly property int columnCount: block.columns.length

    implicitHeight: columnsRow ? (strip.item ? strip.height : 0) + 12 : single.implicitHeight

    MarkdownBlock {
        id: single
        visible: !row.columnsRow
        width: row.width
        block: row.block
        tickable: row.tickable
        onLinkClicked: (url) => row.linkClicked(url)
        onToggleCheck: (line) => row.toggleCheck(line)
    }
    // The columns share the width equally, 18 px apart, 6 px of space above and below.
    Loader {
        id: strip
        y: 6
        active: row.columnsRow
        sourceComponent: columnsView
    }
    Component {
        id: columnsView

        Row {
            id: columns
            height: tallestColumn()
            spacing: 18

            function tallestColumn() {
                let most = 0
                for (let i = 0; i < columnRepeater.count; ++i) {
                    const column = columnRepeater.itemAt(i)
                    if (column)
                        most = Math.max(most, column.implicitHeight)
                }
                return most
            }

            Repeater {
                id: columnRepeater
                model: row.block.columns
                delegate: Item {
                    id: columnCell

                    required property var modelData
                    required property int index

                    width: row.columnCount > 0 ? (row.width - 18 * (row.columnCount - 1)) / row.columnCount : 0
                    height: columns.height
                    implicitHeight: stack.implicitHeight

                    Rectangle {
                        visible: columnCell.index > 0
                        width: 1
                        height: columns.height
                        color: Theme.lineStrong
                    }
                    Column {
                        id: stack
                        x: columnCell.index > 0 ? 19 : 0
                        width: columnCell.width - x
                        spacing: 6

                        Repeater {
                            model: columnCell.modelData
                            delegate: MarkdownBlock {
                                required property var modelData
                                width: stack.width
                                block: modelData
                                tickable: row.tickable
                                onLinkClicked: (url) => row.linkClicked(url)
                                onToggleCheck: (line) => row.toggleCheck(line)
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
