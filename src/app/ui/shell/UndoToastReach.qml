import QtQuick
import QuillMark

// Keeps the undo toast within the keyboard's reach and its offer alive while it is used. A
// change that offers an undo (a completion, a delete) takes its row away, and the keyboard lands
// on a control far from the toast at the end of the Tab order: the toast's buttons come instead
// right after where the keyboard is once the change has settled, one Tab away (before the stops
// inside that control, a row's own Delete), until the student first moves on with Tab or
// Shift+Tab (then they stay after that control). An offer made in a sheet that stays open is
// the one thing outside the sheet the keyboard may reach: the toast shows over the sheet, right
// after the landing there, and Tab from it goes back into the sheet, as does the keyboard when
// the toast goes; once that sheet closes, the toast follows where the keyboard lands on the page.
// While the toast holds the keyboard or the pointer its offer does not run out.
Item {
    id: reach

    // The toast shown, or null.
    property Item toast: null
    // What the toast says, and which offer it is: a new offer places the toast anew, also one
    // in the same words (the same task completed again).
    property string text: ""
    property int offer: 0
    // The sheets, over the toast, with a keyboard of their own.
    property SheetHost sheets: null

    // The control the toast's buttons follow in the Tab order.
    property Item anchor: null
    // Whether the anchor still follows the keyboard (from a new offer to the student's first Tab).
    property bool placing: false
    // Whether the toast holds the keyboard or the pointer; it lets go as it goes.
    property bool held: false
    // Whether the offer came while a sheet was open: its landing is in that sheet.
    property bool sheetOffer: false
    // The toast is drawn over the open sheet it is reached from.
    readonly property bool overSheet: reach.sheetOffer && reach.sheetOpen()

    width: 0
    height: 0

    function within(item, ancestor) {
        return ItemTree.within(item, ancestor)
    }
    function inSheets(item) {
        return reach.sheets !== null && reach.within(item, reach.sheets)
    }
    // Read when asked: a sheet closing moves the keyboard before every binding has heard of it.
    function sheetOpen() {
        return reach.sheets !== null && reach.sheets.sheet !== SheetId.None
    }
    function follow(item) {
        if (!reach.placing || item === null || reach.toast === null || item.activeFocusOnTab !== true
                || reach.within(item, reach.toast) || (reach.inSheets(item) && !(reach.sheetOffer && reach.sheetOpen())))
            return
        reach.anchor = item
    }
    function place() {
        reach.placing = reach.toast !== null
        // Gone: the landing it followed is kept, where the keyboard goes back to in a sheet.
        if (!reach.placing) return
        reach.anchor = null
        reach.sheetOffer = reach.sheetOpen()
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
    onOfferChanged: reach.place()

    Connections {
        target: reach.Window.window
        function onActiveFocusItemChanged() {
            const item = reach.Window.activeFocusItem
            if (reach.strayed(item)) backIntoSheet.restart()
            else reach.follow(item)
        }
    }
    // Out of the sheet the toast is reached from, and not onto the toast (gone with its offer).
    function strayed(item) {
        return reach.sheetOffer && reach.sheetOpen() && item !== null && !reach.inSheets(item)
               && (reach.toast === null || !reach.within(item, reach.toast))
    }
    // Once the toast has gone: a control is not given the keyboard while another is destroyed.
    Timer {
        id: backIntoSheet
        interval: 0
        onTriggered: {
            if (reach.strayed(reach.Window.activeFocusItem)) reach.sheets.takeKeyboardBack(reach.anchor)
        }
    }
    Connections {
        target: reach.sheets
        // The sheet an offer was made in has closed: the toast follows where the keyboard lands.
        function onSheetChanged() {
            if (reach.sheets.sheet !== SheetId.None || !reach.sheetOffer) return
            reach.sheetOffer = false
            reach.placing = reach.toast !== null
            reach.anchor = null
            reach.follow(reach.Window.activeFocusItem)
        }
    }

    TabRoute {
        after: reach.anchor
        block: reach.toast
        afterItself: true
        onTabbing: {
            const item = reach.Window.activeFocusItem
            if (!reach.inSheets(item) || reach.sheetOffer) reach.placing = false
        }
    }

    // Told to the window on every change.
    onHeldChanged: MainWindow.holdUndo(reach.held)
}
