import QtQuick
import QtTest
import QuillMark

// The long in-page list reusing its rows with the keyboard in one of them: the page scrolled
// far by the wheel sets that row aside and shows it again with other records, but the keyboard
// goes with none of them. The next key brings the chosen row back into view and acts on it, and
// scrolling back to it gives it the keyboard again.
Item {
    id: root

    width: 400
    height: 300
    property int pressedIndex: -1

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
                model: 2000
                delegate: Item {
                    id: row
                    required property int index
                    property bool inUse: true
                    width: rows.width
                    height: 50
                    visible: row.inUse
                    ListView.onPooled: {
                        row.inUse = false
                        ItemTree.setAside(row)
                    }
                    ListView.onReused: row.inUse = true
                    Item {
                        objectName: "press" + row.index
                        width: 40
                        height: 40
                        activeFocusOnTab: true
                        Keys.onSpacePressed: root.pressedIndex = row.index
                    }
                }
            }
        }
    }

    FrameTestCase {
        name: "InViewRowsKeyboard"
        when: windowShown

        function control(index) {
            const list = rows.children[0]
            const all = list.contentItem.children
            for (let i = 0; i < all.length; ++i) {
                if (all[i].index === index && all[i].visible)
                    return all[i].children[0]
            }
            return null
        }

        function scrollTo(to) {
            const step = to >= page.contentY ? 100 : -100
            for (let y = page.contentY; step > 0 ? y < to : y > to; y += step) {
                page.contentY = y
                waitForFrame(root)
            }
            page.contentY = to
            waitForFrame(root)
        }

        function shownOnPage(item) {
            const top = item.mapToItem(page, 0, 0).y
            return top >= 0 && top + item.height <= page.height
        }

        function test_theKeyAfterAScrollActsOnTheChosenRow() {
            root.pressedIndex = -1
            page.contentY = 0
            waitForFrame(root)
            control(2).forceActiveFocus()
            scrollTo(150 + 400 * 50)
            const holder = root.Window.activeFocusItem
            verify(holder === null || holder.objectName === "press2"
                   || !holder.objectName.startsWith("press"),
                   "the keyboard went to " + (holder ? holder.objectName : "nothing"))
            keyClick(Qt.Key_Space)
            compare(root.pressedIndex, 2)
            verify(control(2) !== null && control(2).activeFocus, "row 2 has not the keyboard")
            verify(shownOnPage(control(2)), "row 2 is not in view")
        }

        function test_scrollingBackGivesTheKeyboardBack() {
            page.contentY = 0
            waitForFrame(root)
            control(3).forceActiveFocus()
            scrollTo(150 + 300 * 50)
            scrollTo(0)
            wait(0)
            verify(control(3) !== null && control(3).activeFocus, "row 3 has not the keyboard")
        }
    }
}
