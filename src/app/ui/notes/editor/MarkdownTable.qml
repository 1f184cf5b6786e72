pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// A table of a rendered note: rows of equal-width cells in a hairline frame, the first row the
// header. Tables and rows expose nothing of their own; each cell is heard as its text, row by
// row, and its links are reached by Tab as every other text's are.
Rectangle {
    id: table
    objectName: "noteTable"

    required property readerBlock block
    // Set inside a column, where the table's widths share out the section: its cells are of
    // equal width, so it asks for as many times its widest cell (`naturalWidth` unwrapped,
    // `leastWidth` at that cell's widest word) as it has columns. Elsewhere it asks for none.
    property bool measured: false
    readonly property real naturalWidth: measured ? across("naturalWidth") : 0
    readonly property real leastWidth: measured ? across("leastWidth") : 0

    function across(measure) {
        let columns = 0
        let most = 0
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (row) {
                columns = Math.max(columns, row.cellCount)
                most = Math.max(most, row[measure])
            }
        }
        return columns * most
    }

    signal linkClicked(string url)

    implicitHeight: rows.implicitHeight
    color: "transparent"
    border.width: 1
    border.color: Theme.lineStrong
    Accessible.ignored: true

    // The rows take the whole table; its frame lies under their outer edges.
    Column {
        id: rows
        objectName: "noteTableRows"
        width: table.width

        Repeater {
            id: rowRepeater
            model: table.block.table
            delegate: Row {
                id: tableRow

                required property var modelData
                required property int index
                readonly property int cellCount: Math.max(1, modelData.length)
                readonly property var plainCells: tableRow.index < table.block.tablePlain.length
                                                  ? table.block.tablePlain[tableRow.index] : []
                readonly property real naturalWidth: widest("naturalWidth")
                readonly property real leastWidth: widest("leastWidth")

                function widest(measure) {
                    let most = 0
                    for (let i = 0; i < cellRepeater.count; ++i) {
                        const cell = cellRepeater.itemAt(i)
                        if (cell)
                            most = Math.max(most, cell[measure])
                    }
                    return most
                }
                readonly property real tallest: {
                    let most = 0
                    for (let i = 0; i < cellRepeater.count; ++i) {
                        const cell = cellRepeater.itemAt(i)
                        if (cell)
                            most = Math.max(most, cell.wanted)
                    }
                    return most
                }

                width: rows.width

                Repeater {
                    id: cellRepeater
                    model: tableRow.modelData
                    delegate: Rectangle {
                        id: cell

                        required property string modelData
                        required property int index
                        readonly property real wanted: cellText.implicitHeight + 16
                        readonly property real naturalWidth: Math.ceil(cellText.implicitWidth) + 16
                        readonly property real leastWidth: cellText.leastWidth + 16
                        // Cells start and end on whole pixels, so every divider is one whole
                        // pixel: a half-pixel border drawn where a cell edge falls shows on some
                        // widths and vanishes on others.
                        readonly property real leftEdge: Math.round(index * tableRow.width / tableRow.cellCount)

                        // What of the cell lies on the frame's line at the table's edges: the
                        // tint and the dividers keep off it, so the line is drawn once.
                        readonly property real onFrameLeft: index === 0 ? table.border.width : 0
                        readonly property real onFrameRight: index === tableRow.cellCount - 1 ? table.border.width : 0
                        readonly property real onFrameTop: tableRow.index === 0 ? table.border.width : 0
                        readonly property real onFrameBottom: tableRow.index === rowRepeater.count - 1 ? table.border.width : 0

                        width: Math.round((index + 1) * tableRow.width / tableRow.cellCount) - leftEdge
                        height: tableRow.tallest
                        color: "transparent"

                        Rectangle {
                            objectName: "tableHeaderTint"
                            visible: tableRow.index === 0
                            x: cell.onFrameLeft
                            y: cell.onFrameTop
                            width: cell.width - cell.onFrameLeft - cell.onFrameRight
                            height: cell.height - cell.onFrameTop - cell.onFrameBottom
                            color: Theme.track
                        }
                        Rectangle {
                            objectName: "tableColumnDivider"
                            visible: cell.index > 0
                            y: cell.onFrameTop
                            width: 1
                            height: parent.height - cell.onFrameTop - cell.onFrameBottom
                            color: Theme.lineStrong
                        }
                        Rectangle {
                            objectName: "tableRowDivider"
                            visible: tableRow.index > 0
                            x: cell.onFrameLeft
                            width: parent.width - cell.onFrameLeft - cell.onFrameRight
                            height: 1
                            color: Theme.lineStrong
                        }

                        // The text fills its cell within the padding, also beside a taller
                        // cell of its row: a press below its last line still starts a selection.
                        MarkdownText {
                            id: cellText
                            objectName: "tableCellText"
                            x: 8
                            y: 8
                            width: cell.width - 16
                            height: cell.height - 16
                            text: cell.modelData
                            measured: table.measured
                            plainText: cell.index < tableRow.plainCells.length
                                       ? tableRow.plainCells[cell.index] : ""
                            fontSize: 14
                            onLinkClicked: (url) => table.linkClicked(url)
                        }
                    }
                }
            }
        }
    }
}
