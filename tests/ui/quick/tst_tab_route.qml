import QtQuick
import QtTest
import QuillMark

// A column of stops with a block of stops drawn beside it but later in the item tree, as a wide
// Settings page has its open section: routed after a stop of the column, the block's stops come
// right after it and the column's rest after the block, Tab and Shift+Tab alike, the stops
// before and after the whole never skipped.
Item {
    id: root

    width: 400
    height: 400

    component Stop: Rectangle {
        width: 30
        height: 20
        activeFocusOnTab: true
    }

    Stop { objectName: "start" }
    Column {
        id: column
        y: 30
        Repeater {
            id: columnStops
            model: 4
            Stop { required property int index; objectName: "c" + index }
        }
    }
    // A stop holding a stop of its own (a row and its Delete), shown only where asked.
    Stop {
        id: row
        objectName: "row"
        y: 120
        visible: false
        Stop { objectName: "rowDelete"; x: 40 }
    }
    Item {
        id: block
        x: 200
        Column {
            Repeater {
                model: 3
                Stop { required property int index; objectName: "b" + index }
            }
            // No stop: passed over.
            Rectangle { width: 30; height: 20 }
        }
    }
    Item {
        id: empty
        x: 300
    }
    Stop { objectName: "end"; y: 300 }

    TabRoute {
        id: route
        block: block
    }
    SignalSpy {
        id: tabbing
        target: route
        signalName: "tabbing"
    }

    TestCase {
        name: "TabRoute"
        when: windowShown

        function focusedName() {
            const item = root.Window.activeFocusItem
            return item ? item.objectName : "nothing"
        }

        function walk(key, from, count) {
            findChild(root, from).forceActiveFocus(Qt.TabFocusReason)
            const names = [from]
            for (let i = 0; i < count; ++i) {
                keyClick(key)
                names.push(focusedName())
            }
            return names
        }

        function test_theBlockFollowsTheStopItIsRoutedAfter_data() {
            return [
                { tag: "after the first", after: 0,
                  order: ["start", "c0", "b0", "b1", "b2", "c1", "c2", "c3", "end"] },
                { tag: "after one between", after: 2,
                  order: ["start", "c0", "c1", "c2", "b0", "b1", "b2", "c3", "end"] },
                { tag: "after the last", after: 3,
                  order: ["start", "c0", "c1", "c2", "c3", "b0", "b1", "b2", "end"] },
            ]
        }
        function test_theBlockFollowsTheStopItIsRoutedAfter(data) {
            route.after = columnStops.itemAt(data.after)
            route.block = block
            const count = data.order.length - 1
            compare(walk(Qt.Key_Tab, "start", count), data.order)
            compare(walk(Qt.Key_Backtab, "end", count), data.order.slice().reverse())
        }

        // Routed after a stop holding one of its own, the block comes after both, or right
        // after the stop itself and before the one it holds.
        function test_theBlockFollowsAStopOrWhatItHolds_data() {
            return [
                { tag: "after what it holds", itself: false,
                  order: ["c3", "row", "rowDelete", "b0", "b1", "b2", "end"] },
                { tag: "after the stop itself", itself: true,
                  order: ["c3", "row", "b0", "b1", "b2", "rowDelete", "end"] },
            ]
        }
        function test_theBlockFollowsAStopOrWhatItHolds(data) {
            row.visible = true
            route.after = row
            route.block = block
            route.afterItself = data.itself
            const count = data.order.length - 1
            compare(walk(Qt.Key_Tab, "c3", count), data.order)
            compare(walk(Qt.Key_Backtab, "end", count), data.order.slice().reverse())
            route.afterItself = false
            row.visible = false
        }

        function test_theTreesOrderHoldsWithoutARoute_data() {
            return [
                { tag: "no stop to follow", after: () => null, block: () => block },
                { tag: "a block without stops", after: () => columnStops.itemAt(1), block: () => empty },
                { tag: "a hidden block", after: () => columnStops.itemAt(1), block: () => block, hide: true },
            ]
        }
        function test_theTreesOrderHoldsWithoutARoute(data) {
            route.after = data.after()
            route.block = data.block()
            block.visible = !data.hide
            const order = data.hide ? ["start", "c0", "c1", "c2", "c3", "end"]
                                    : ["start", "c0", "c1", "c2", "c3", "b0", "b1", "b2", "end"]
            compare(walk(Qt.Key_Tab, "start", order.length - 1), order)
            block.visible = true
        }

        // Before the keyboard moves, so what it should reach can be made first.
        function test_tabbingComesBeforeTheStep() {
            route.after = null
            let seenOn = ""
            const note = () => { seenOn = focusedName() }
            route.tabbing.connect(note)
            tabbing.clear()
            findChild(root, "c1").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            route.tabbing.disconnect(note)
            compare(tabbing.count, 1)
            compare(seenOn, "c1")
            compare(focusedName(), "c2")
        }
    }
}
