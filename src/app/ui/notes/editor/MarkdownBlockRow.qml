import QtQuick
import QuillMark

// One row of a rendered note: a block, or a two-column section whose columns stand side by side
// with a hairline between them, each as wide as its content asks. The columns are made by a loader, only for such a section, and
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

    implicitHeight: columnsRow ? (strip.item ? strip.height : 0) + 12 : single.implicitHeight
    // The narrowest the row can be laid out at: a section's columns at their least widths. Any
    // other block wraps, breaking a word too long for its line, so it asks for no width.
    // qmllint disable type
    readonly property real leastWidth: columnsRow && strip.item ? strip.item.leastWidth : 0
    // qmllint enable type

    // The columns' widths across the row, 18 px apart, from what their content measured.
    ColumnShares { id: shares }

    MarkdownBlock {
        id: single
        visible: !row.columnsRow
        width: row.width
        block: row.block
        tickable: row.tickable
        onLinkClicked: (url) => row.linkClicked(url)
        onToggleCheck: (line) => row.toggleCheck(line)
    }
    // The columns 18 px apart, 6 px of space above and below; every column after the first
    // begins with its hairline and 18 px of space.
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

            readonly property real leastWidth: {
                let sum = 18 * Math.max(0, columnRepeater.count - 1)
                for (let i = 0; i < columnRepeater.count; ++i) {
                    const column = columnRepeater.itemAt(i)
                    sum += column ? column.leastWidth : 0
                }
                return sum
            }
            readonly property var widths: {
                const least = []
                const natural = []
                for (let i = 0; i < columnRepeater.count; ++i) {
                    const column = columnRepeater.itemAt(i)
                    least.push(column ? column.leastWidth : 0)
                    natural.push(column ? column.naturalWidth : 0)
                }
                return shares.share(row.width - 18 * Math.max(0, columnRepeater.count - 1),
                                    least, natural)
            }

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
                    objectName: "noteColumn"

                    required property var modelData
                    required property int index
                    readonly property real leastWidth: stack.x + widest("leastWidth")
                    readonly property real naturalWidth: stack.x + widest("naturalWidth")

                    function widest(measure) {
                        let most = 0
                        for (let i = 0; i < blocks.count; ++i) {
                            const block = blocks.itemAt(i)
                            if (block)
                                most = Math.max(most, block[measure])
                        }
                        return most
                    }

                    width: columnCell.index < columns.widths.length ? columns.widths[columnCell.index] : 0
                    // Each column is read as a whole of its own, not run into the one beside it.
                    Accessible.role: Accessible.Grouping
                    Accessible.name: "Column " + (columnCell.index + 1) + " of " + columnRepeater.count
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
                            id: blocks
                            model: columnCell.modelData
                            delegate: MarkdownBlock {
                                required property var modelData
                                width: stack.width
                                measured: true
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
