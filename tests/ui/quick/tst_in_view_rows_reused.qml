import QtQuick
import QtTest
import QuillMark

// The long in-page list reusing its rows, each hiding itself while kept, as the Today page's
// This week list does: a long scroll makes few rows, rows land where one long column would put
// them, Tab goes through the shown rows in order and never onto a kept one, and the kept rows
// are let go once the page rests.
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

            Rectangle { width: column.width; height: 150; color: "transparent" }
            InViewRows {
                id: rows
                width: column.width
                flickable: page
                model: 5000
                delegate: FocusScope {
                    id: row
                    required property int index
                    property bool inUse: true
                    objectName: "row" + index
                    width: rows.width
                    height: 50
                    activeFocusOnTab: true
                    visible: row.inUse
                    ListView.onPooled: row.inUse = false
                    ListView.onReused: row.inUse = true
                }
            }
            Rectangle { width: column.width; height: 150; color: "transparent" }
        }
    }

    FrameTestCase {
        name: "InViewRowsReused"
        when: windowShown

        function children() {
            const list = rows.children[0]
            const out = []
            const all = list.contentItem.children
            for (let i = 0; i < all.length; ++i) {
                if (all[i].index !== undefined)
                    out.push(all[i])
            }
            return out
        }

        function shown() {
            return children().filter((r) => r.visible)
        }

        function rowAt(index) {
            return shown().find((r) => r.index === index)
        }

        // Down a step at a time, as a wheel scrolls, from the top to `to`.
        function scrollTo(to) {
            const step = to >= page.contentY ? 100 : -100
            for (let y = page.contentY; step > 0 ? y < to : y > to; y += step) {
                page.contentY = y
                waitForFrame(root)
            }
            page.contentY = to
            waitForFrame(root)
        }

        function test_aLongScrollMakesFewRowsInTheirPlaces() {
            page.contentY = 0
            waitForFrame(root)
            scrollTo(150 + 300 * 50)
            verify(children().length < 60, "made " + children().length + " rows")
            for (const index of [300, 301, 302]) {
                const row = rowAt(index)
                verify(row !== undefined, "row " + index + " is not shown")
                compare(row.mapToItem(rows, 0, 0).y, index * 50)
            }
        }

        function test_tabSkipsKeptRowsAndGoesInOrder() {
            page.contentY = 0
            waitForFrame(root)
            scrollTo(150 + 200 * 50)
            // Back up, so that rows leaving below are shown again above the others.
            scrollTo(150 + 150 * 50)
            wait(0)
            rowAt(152).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(rowAt(153).activeFocus, true)
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            compare(rowAt(151).activeFocus, true)
        }

        function test_keptRowsAreLetGoOnceThePageRests() {
            page.contentY = 0
            waitForFrame(root)
            scrollTo(150 + 100 * 50)
            tryVerify(() => children().every((r) => r.visible), 5000,
                      "kept rows stayed made after the page rested")
        }
    }
}
