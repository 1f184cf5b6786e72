import QtQuick
import QuillMark

// Keeps the undo toast within the keyboard's reach and its offer alive while it is used. A
// change that offers an undo (a completion, a delete) takes its row away, and the keyboard lands
// on a control far from the toast at the end of the Tab order: the toast's buttons come instead
// right after where the keyboard is once the change has settled, one Tab away, until the student
// first moves on with Tab or Shift+Tab (then they stay after that control). While the toast holds
// the keyboard or the pointer its offer does not run out.
Item {
    id: reach

    // The toast shown, or null.
    property Item toast: null
    // What the toast says: a new offer places the toast anew.
    property string text: ""
    // The sheets, over the toast, with a keyboard of their own.
    property Item except: null

    // The control the toast's buttons follow in the Tab order.
    property Item anchor: null
    // Whether the anchor still follows the keyboard (from a new offer to the student's first Tab).
    property bool placing: false
    // Whether the toast holds the keyboard or the pointer; it lets go as it goes.
    property bool held: false

    width: 0
    height: 0

    function within(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor) return true
        }
        return false
    }
    function follow(item) {
        if (!reach.placing || item === null || reach.toast === null || item.activeFocusOnTab !== true
                || reach.within(item, reach.toast) || (reach.except !== null && reach.within(item, reach.except)))
            return
        reach.anchor = item
    }
    function place() {
        reach.placing = reach.toast !== null
        reach.anchor = null
        reach.follow(reach.Window.activeFocusItem)
    }
    onToastChanged: {
        if (reach.toast === null) reach.held = false
        reach.place()
    }
    Connections {
        target: reach.toast
        function onHolding(held) { reach.held = held }
    }
    onTextChanged: reach.place()

    Connections {
        target: reach.Window.window
        function onActiveFocusItemChanged() { reach.follow(reach.Window.activeFocusItem) }
    }

    TabRoute {
        after: reach.anchor
        block: reach.toast
        onTabbing: {
            const item = reach.Window.activeFocusItem
            if (reach.except === null || !reach.within(item, reach.except)) reach.placing = false
        }
    }

    // Told to the window on every change.
    onHeldChanged: MainWindow.holdUndo(reach.held)
}
