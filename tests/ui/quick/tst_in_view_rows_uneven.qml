import QtQuick
import QtTest
import QuillMark

// A long list whose rows are not all of one height (a study outline's headings are taller than
// its points): the list guesses the length of the rows it has not made, and the guess changes as
// rows are made. Wherever the page is scrolled, the rows made lie end to end across the view,
// and placing them settles without a binding loop.
Item {
    id: root

    width: 400
    // Room for the page to grow in.
    height: 450

    Flickable {
        id: page
        width: parent.width
        height: 300
        contentWidth: width
        contentHeight: column.implicitHeight

        Column {
            id: column
            width: page.width

            Rectangle { width: column.width; height: 150; color: "transparent" }
            InViewRows {
                id: rows
                width: column.width
                flickable: page
                model: 2000
                spacing: 6
                delegate: FocusScope {
                    id: row
                    required property int index
                    ReusedRow { row: row }
                    width: rows.width
                    height: index % 7 === 0 ? 90 : 40
                    activeFocusOnTab: true
                }
            }
            Rectangle { width: column.width; height: 150; color: "transparent" }
        }
    }

    TestCase {
        name: "InViewRowsUneven"
        when: windowShown

        // The list lays its rows out when it is polished, before the next frame.
        function settle() {
            verify(waitForItemPolished(rows.children[0]))
        }

        // The page's column and the list lay out now what they would at the next frame.
        function laidOut() {
            for (let n = 0; n < 3; ++n) {
                column.forceLayout()
                rows.children[0].forceLayout()
            }
        }

        function made() {
            const list = rows.children[0]
            const out = []
            const children = list.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].index !== undefined && children[i].visible)
                    out.push(children[i])
            }
            return out.sort((a, b) => a.index - b.index)
        }

        // The rows in the page's view follow one another with the gap between them, and cover
        // what the page shows of the list.
        function expectEndToEnd(tag) {
            const viewTop = page.contentY - rows.y
            const viewBottom = viewTop + page.height
            const shown = made().filter((r) => {
                const top = r.mapToItem(rows, 0, 0).y
                return top < viewBottom && top + r.height > viewTop
            })
            verify(shown.length > 0, tag + ": no rows made")
            for (let i = 1; i < shown.length; ++i) {
                compare(shown[i].index, shown[i - 1].index + 1, tag + ": rows missing")
                const gap = shown[i].mapToItem(rows, 0, 0).y
                        - (shown[i - 1].mapToItem(rows, 0, 0).y + shown[i - 1].height)
                fuzzyCompare(gap, 6, 0.5, tag + ": rows " + shown[i - 1].index + " and "
                             + shown[i].index)
            }
            const first = shown[0].mapToItem(rows, 0, 0).y
            const last = shown[shown.length - 1]
            // At most the gap between two rows shows at either edge.
            verify(first <= Math.max(0, viewTop) + 6, tag + ": a gap above the first row")
            verify(last.mapToItem(rows, 0, 0).y + last.height + 6 >= Math.min(rows.height, viewBottom),
                   tag + ": a gap below the last row")
        }

        function cleanup() {
            page.height = 300
        }

        // The page's height changes under the list (the window resized as it opens, a band
        // above or below the page coming or going): wherever the page is scrolled, the list's
        // view follows the height it shows and its rows lie end to end again, with no binding
        // loop (a new height moved the view, which made rows, which changed the list's length
        // the height was worked out from, while that height was being set).
        function test_thePagesHeightChangesUnderTheList_data() {
            return [
                { tag: "at the end", contentY: -1 },
                { tag: "in the middle", contentY: 20000 },
                { tag: "list low on the page", contentY: 60 },
            ]
        }

        function test_thePagesHeightChangesUnderTheList(data) {
            failOnWarning(/Binding loop/)
            for (const height of [420, 180, 300, 260, 400]) {
                page.height = 300
                page.contentY = data.contentY < 0 ? page.contentHeight - page.height : data.contentY
                laidOut()
                page.height = height
                if (data.contentY < 0)
                    page.contentY = page.contentHeight - page.height
                laidOut()
                expectEndToEnd(data.tag + ", " + height + " px high")
            }
        }

        function test_rowsLieEndToEndWhereverScrolled() {
            failOnWarning(/Binding loop/)
            page.contentY = 0
            settle()
            expectEndToEnd("top")
            // Down a wheel step at a time for a while, then jumps both ways.
            for (let y = 0; y <= 3000; y += 120) {
                page.contentY = y
                settle()
                expectEndToEnd("at " + y)
            }
            const jumps = [40000, 12000, page.contentHeight - page.height, 500, 26000]
            for (const y of jumps) {
                page.contentY = y
                settle()
                expectEndToEnd("jumped to " + y)
            }
        }
    }
}
