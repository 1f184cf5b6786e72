import QtQuick
import QtTest
import QuillMark

// A long list inside a scrolling page: it spans all its rows, makes only those near the view
// (for a list low on the page, only those that reach into view), keeps each row where one long
// column would put it, and Tab goes through the rows in order even after scrolling back up made
// the earlier rows again.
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
            InViewRows {
                id: rows
                width: column.width
                flickable: page
                model: 5000
                delegate: FocusScope {
                    id: row
                    required property int index
                    ReusedRow { row: row }
                    objectName: "row" + index
                    width: rows.width
                    height: 50
                    activeFocusOnTab: true
                }
            }
            Rectangle { width: column.width; height: 150; color: "transparent" }
        }
    }

    FrameTestCase {
        name: "InViewRows"
        when: windowShown

        function cleanup() {
            rows.spacing = 0
            above.height = 150
        }

        function made() {
            const list = rows.children[0]
            const out = []
            const children = list.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].index !== undefined)
                    out.push(children[i])
            }
            return out
        }

        function rowAt(index) {
            return made().find((r) => r.index === index)
        }

        function test_spansEveryRowButMakesFew() {
            page.contentY = 0
            waitForFrame(root)
            compare(rows.height, 5000 * 50)
            verify(made().length > 0)
            verify(made().length < 40, "made " + made().length + " rows")
        }

        function test_aListLowOnThePageMakesWhatReachesIntoView_data() {
            return [
                { tag: "partly in view", above: 250, inView: 50 },
                { tag: "below the view", above: 1000, inView: 0 },
            ]
        }

        function test_aListLowOnThePageMakesWhatReachesIntoView(data) {
            page.contentY = 0
            above.height = data.above
            waitForFrame(root)
            // What is in view and the way ahead (240 px), in rows of 50.
            const most = Math.ceil((data.inView + 240) / 50) + 1
            verify(made().length <= most, "made " + made().length + " rows, at most " + most)
            // Scrolled so that the list's top comes into view, its first rows are made in place.
            page.contentY = data.above - 100
            waitForFrame(root)
            const row = rowAt(1)
            verify(row !== undefined, "row 1 was not made")
            compare(row.mapToItem(rows, 0, 0).y, 50)
        }

        function test_rowsStayInTheirPlaceWhenScrolled_data() {
            return [
                { tag: "middle", contentY: 150 + 2500 * 50, index: 2502, spacing: 0 },
                { tag: "end", contentY: 150 + 5000 * 50 + 150 - 300, index: 4999, spacing: 0 },
                { tag: "top", contentY: 0, index: 1, spacing: 0 },
                { tag: "middle, spaced", contentY: 150 + 2500 * 62, index: 2502, spacing: 12 },
                { tag: "end, spaced", contentY: 150 + 5000 * 62 - 12 + 150 - 300, index: 4999,
                  spacing: 12 },
            ]
        }

        function test_rowsStayInTheirPlaceWhenScrolled(data) {
            // The gap is chosen at the top, as a page opens with it.
            page.contentY = 0
            rows.spacing = data.spacing
            waitForFrame(root)
            page.contentY = data.contentY
            waitForFrame(root)
            const row = rowAt(data.index)
            verify(row !== undefined, "row " + data.index + " was not made")
            compare(row.mapToItem(rows, 0, 0).y, data.index * (50 + data.spacing))
        }

        function test_tabGoesInRowOrderAfterScrollingBack() {
            // Upwards a step at a time, so that each step makes rows above those it has.
            for (let y = 150 + 60 * 50; y >= 150 + 10 * 50; y -= 100) {
                page.contentY = y
                waitForFrame(root)
            }
            wait(0)
            rowAt(12).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(rowAt(13).activeFocus, true)
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            compare(rowAt(11).activeFocus, true)
        }
    }
}
