import QtQuick
import QtTest
import QuillMark

// Tab down a long in-page list that reuses its rows, as the Notes sidebar's list of notes does,
// its delegate knowing nothing of its row's index: Tab reaches every row in list order, each
// brought into view, and only then leaves the list.
Item {
    id: root

    width: 300
    height: 400

    Flickable {
        id: page
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true

        Column {
            id: column
            width: page.width

            Rectangle { objectName: "before"; width: 40; height: 40; activeFocusOnTab: true }
            InViewRows {
                id: rows
                width: column.width
                flickable: page
                model: 42
                spacing: 2
                delegate: Rectangle {
                    id: row
                    required property int modelData
                    property bool inUse: true
                    objectName: "row" + modelData
                    width: rows.width
                    height: 58
                    activeFocusOnTab: true
                    visible: row.inUse
                    ListView.onPooled: row.inUse = false
                    ListView.onReused: row.inUse = true
                }
            }
        }
    }
    RevealFocus { flickable: page }
    Rectangle { objectName: "after"; y: 390; width: 10; height: 10; activeFocusOnTab: true }

    TestCase {
        name: "InViewRowsTab"
        when: windowShown

        function focusedName() {
            const item = root.Window.activeFocusItem
            return item ? item.objectName : "nothing"
        }

        // The view makes and orders the rows for the new place once the page has moved: the
        // next key waits until the stop it goes to is the next row.
        function nextStopIs(forward, name) {
            const next = () => root.Window.activeFocusItem?.nextItemInFocusChain(forward)?.objectName
            tryVerify(() => next() === name, 5000, "the next stop is " + next() + ", not " + name)
        }

        function test_tabReachesEveryRowInOrderAndBack() {
            findChild(root, "before").forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < 42; ++i) {
                nextStopIs(true, "row" + i)
                keyClick(Qt.Key_Tab)
                compare(focusedName(), "row" + i)
            }
            nextStopIs(true, "after")
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "after")
            // And back up, past the rows shown again above the others.
            for (let i = 41; i >= 20; --i) {
                nextStopIs(false, "row" + i)
                keyClick(Qt.Key_Backtab)
                compare(focusedName(), "row" + i)
            }
        }
    }
}
