import QtQuick
import QtTest
import QuillMark

// A long grid inside a scrolling page: it spans all its rows, makes only the cells near the view
// (for a grid low on the page, only those of the rows that reach into view), and keeps each cell
// where one long grid would put it, however far the page scrolls.
Item {
    id: root

    width: 400
    height: 300

    Flickable {
        id: page
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight

        Column {
            id: column
            width: page.width

            Rectangle { id: above; width: column.width; height: 150; color: "transparent" }
            InViewGrid {
                id: grid
                width: column.width
                height: implicitHeight
                flickable: page
                // 100 rows of four.
                model: 400
                cellWidth: 100
                cellHeight: 50
                delegate: FocusScope {
                    required property int index
                    objectName: "cell" + index
                    width: 100
                    height: 50
                    activeFocusOnTab: true
                }
            }
            Rectangle { width: column.width; height: 150; color: "transparent" }
        }
    }

    FrameTestCase {
        name: "InViewGrid"
        when: windowShown

        function cleanup() {
            above.height = 150
        }

        function made() {
            const view = grid.children[0]
            const out = []
            const children = view.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].index !== undefined)
                    out.push(children[i])
            }
            return out
        }

        function cellAt(index) {
            return made().find((c) => c.index === index)
        }

        function test_spansEveryRowButMakesFew() {
            page.contentY = 0
            waitForFrame(root)
            compare(grid.height, 100 * 50)
            verify(made().length > 0)
            verify(made().length < 60, "made " + made().length + " cells")
        }

        function test_aGridLowOnThePageMakesWhatReachesIntoView_data() {
            return [
                { tag: "partly in view", above: 250, inView: 50 },
                { tag: "below the view", above: 1000, inView: 0 },
            ]
        }

        function test_aGridLowOnThePageMakesWhatReachesIntoView(data) {
            page.contentY = 0
            above.height = data.above
            waitForFrame(root)
            // The rows in view and the way ahead (240 px), in rows of 50, four cells a row.
            const most = (Math.ceil((data.inView + 240) / 50) + 1) * 4
            verify(made().length <= most, "made " + made().length + " cells, at most " + most)
            // Scrolled so that the grid's top comes into view, its first rows are made in place.
            page.contentY = data.above - 100
            waitForFrame(root)
            const cell = cellAt(5)
            verify(cell !== undefined, "cell 5 was not made")
            compare(cell.mapToItem(grid, 0, 0).x, 100)
            compare(cell.mapToItem(grid, 0, 0).y, 50)
        }

        function test_cellsStayInTheirPlaceWhenScrolled_data() {
            return [
                { tag: "top", contentY: 0, index: 6 },
                { tag: "top row just in view", contentY: 150 - 300 + 10, index: 2 },
                { tag: "middle", contentY: 150 + 50 * 50, index: 50 * 4 + 3 },
                { tag: "end", contentY: 150 + 100 * 50 + 150 - 300, index: 399 },
            ]
        }

        function test_cellsStayInTheirPlaceWhenScrolled(data) {
            page.contentY = 0
            waitForFrame(root)
            page.contentY = Math.max(0, data.contentY)
            waitForFrame(root)
            const cell = cellAt(data.index)
            verify(cell !== undefined, "cell " + data.index + " was not made")
            compare(cell.mapToItem(grid, 0, 0).x, (data.index % 4) * 100)
            compare(cell.mapToItem(grid, 0, 0).y, Math.floor(data.index / 4) * 50)
        }

        function test_everyRowInViewIsMade() {
            // Row by row down the page, each row in view has all four of its cells.
            for (let y = 0; y <= 150 + 100 * 50 + 150 - 300; y += 437) {
                page.contentY = y
                waitForFrame(root)
                const firstRow = Math.max(0, Math.floor((y - 150) / 50))
                const lastRow = Math.min(99, Math.floor((y + 300 - 150 - 1) / 50))
                for (let r = firstRow; r <= lastRow; ++r) {
                    for (let c = 0; c < 4; ++c)
                        verify(cellAt(r * 4 + c) !== undefined,
                               "cell " + (r * 4 + c) + " in view at " + y + " was not made")
                }
            }
        }
    }
}
