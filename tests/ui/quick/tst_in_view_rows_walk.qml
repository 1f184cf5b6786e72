import QtQuick
import QtTest
import QuillMark

// A long in-page list whose groups start with a heading that holds no Tab stop, between a stop
// above its page and one below it: Shift+Tab walks back up every row Tab walked down, past the
// headings, and a key coming in from either end lands on the list's first or last row however
// the page was left scrolled.
Item {
    id: root

    width: 300
    height: 460

    Rectangle { objectName: "before"; width: 40; height: 20; activeFocusOnTab: true }
    Flickable {
        id: page
        y: 30
        width: root.width
        height: 400
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true

        Column {
            id: column
            width: page.width

            InViewRows {
                id: rows
                width: column.width
                flickable: page
                model: 60
                spacing: 2
                delegate: Rectangle {
                    id: row
                    required property int modelData
                    readonly property bool heading: row.modelData % 12 === 0
                    property bool inUse: true
                    objectName: (row.heading ? "heading" : "row") + modelData
                    width: rows.width
                    height: 58
                    activeFocusOnTab: !row.heading
                    visible: row.inUse
                    ListView.onPooled: {
                        row.inUse = false
                        ItemTree.setAside(row)
                    }
                    ListView.onReused: row.inUse = true
                }
            }
        }
    }
    RevealFocus { flickable: page }
    Rectangle { objectName: "after"; y: 440; width: 10; height: 10; activeFocusOnTab: true }

    TestCase {
        name: "InViewRowsWalk"
        when: windowShown

        function focusedName() {
            const item = root.Window.activeFocusItem
            return item ? item.objectName : "nothing"
        }
        // The stops each key reaches from where the keyboard is, until `until`.
        function walk(key, until) {
            const reached = []
            for (let presses = 0; presses < 120; ++presses) {
                keyClick(key)
                // As between a student's presses: the page scrolls and the list rests.
                wait(20)
                reached.push(focusedName())
                if (reached[reached.length - 1] === until)
                    break
            }
            return reached
        }
        function stops() {
            const all = []
            for (let i = 0; i < 60; ++i) {
                if (i % 12 !== 0)
                    all.push("row" + i)
            }
            return all
        }

        function init() {
            page.contentY = 0
            wait(20)
        }

        function test_walks_data() {
            return [
                {tag: "down and back up", from: "before", scrolled: "start"},
                {tag: "in from below, the page left at its start", from: "after", scrolled: "start"},
                {tag: "in from above, the page left at its end", from: "before", scrolled: "end"},
            ]
        }
        function test_walks(data) {
            const down = stops().concat(["after"])
            const up = stops().reverse().concat(["before"])
            findChild(root, data.from).forceActiveFocus(Qt.TabFocusReason)
            page.contentY = data.scrolled === "end" ? page.contentHeight - page.height : 0
            wait(400)
            if (data.from === "before") {
                compare(walk(Qt.Key_Tab, "after"), down)
                compare(walk(Qt.Key_Backtab, "before"), up)
            } else {
                compare(walk(Qt.Key_Backtab, "before"), up)
                compare(walk(Qt.Key_Tab, "after"), down)
            }
        }
    }
}
