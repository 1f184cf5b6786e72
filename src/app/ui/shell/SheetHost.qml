pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The sheets and dialogs above the shell: the one that `sheet` selects, built fresh when it is
// selected and given its start step before it is first drawn (its text fields start following
// their values, the quick-add line takes the keyboard, then `entered` starts its entrance).
Item {
    id: host

    property int sheet: SheetId.None
    // Where the keyboard goes when a sheet closes and what opened it is gone: the page.
    required property Item fallbackFocus
    // The page on show (the page area's), another one once a press in a sheet brought it up.
    property Item shownPage: null
    // The page's keyboard rule, which names the opener's neighbour once the opener is gone.
    property PageFocus pageKeeper: null
    // The page on show as the sheets opened: a press in a sheet that brought up another page
    // lands where that page says a press from elsewhere lands.
    property Item openedOnPage: null
    // The record a press had just started on that page (a new note), as the sheets opened.
    property string startedAtOpen: ""
    function startedOn(page) {
        return page !== null && typeof page.startedRecord === "function" ? page.startedRecord() : ""
    }
    // Where the keyboard was before a sheet took it; it goes back there when the sheets close.
    property Item returnFocus: null
    // Whether a control held the keyboard as the sheet opened. A sheet the window opened itself
    // (on starting) has nothing to go back to: closing it, the keyboard goes to the page's first
    // control, which a screen reader presents, rather than onto the page area, which it cannot.
    property bool openedFromControl: true
    // The record the opener stood for (a list row's task) and its name: a list shows a row it
    // took away and brought back (a task completed and reopened in the sheet) with another
    // control, or the opener with another record.
    property string returnRecord: ""
    property string returnName: ""

    function isWithin(item, ancestor) {
        return ItemTree.within(item, ancestor)
    }
    // A Tab stop, or a chip of a strip that leads Tab through its chips (InViewStrip).
    function isControl(item) {
        if (item.activeFocusOnTab === true) return true
        for (let p = item.parent; p !== null; p = p.parent) {
            if (p.leadsTabThroughChips === true) return true
        }
        return false
    }
    // Neither inside the sheets nor one of their ancestors (the window's own scope).
    function isOutside(item) {
        return item !== null && !host.isWithin(item, host) && !host.isWithin(host, item)
    }

    // The last item that held the keyboard outside the sheets. A sheet opened while the window
    // is without the keyboard (just after a file chooser, which "Restore a backup" opens first)
    // finds no focused item, and goes back to this one.
    property Item lastFocusOutside: null
    // The control of a sheet that last held the keyboard, and which sheet showed then.
    property Item lastFocusInside: null
    property int lastSheetInside: SheetId.None
    property string lastNameInside: ""
    property bool keyboardInside: false
    Connections {
        target: host.Window
        function onActiveFocusItemChanged() {
            const item = host.Window.activeFocusItem
            if (host.isOutside(item)) {
                host.lastFocusOutside = item
                host.keyboardInside = false
            // (Not a slot, which holds it a moment as its sheet is taken away.)
            } else if (item !== null && item.parent !== host && host.isWithin(item, host)) {
                host.lastFocusInside = item
                host.lastSheetInside = host.sheet
                host.lastNameInside = item.objectName
                host.keyboardInside = true
            }
        }
    }

    // The sheets that opened the ones shown since, each with the name of the control that
    // opened the next: a sheet closing back to its opener (the task form, a focus session, back
    // to the task sheet) gives the keyboard to that control, made anew with its sheet.
    property var openers: []
    function recordOf(control) { return control.recordId ?? "" }
    // The control inside `item` named `name` that can take the keyboard, or null; with
    // `record`, the one that opens that record.
    function named(item, name, record) {
        if (!item.visible || !item.enabled) return null
        if (item.objectName === name && item.activeFocusOnTab
                && (record === undefined || host.recordOf(item) === record)) return item
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const found = host.named(children[i], name, record)
            if (found !== null) return found
        }
        return null
    }

    // A sheet is modal: the keyboard moves into it (onto its title, so a screen reader
    // announces the sheet and no button is armed), and Tab stays inside it.
    function focusInto(sheet) {
        const current = host.Window.activeFocusItem ?? host.lastFocusOutside
        // An ancestor holding the keyboard (the window's own scope) opened nothing.
        if (host.isOutside(current)) {
            host.returnFocus = current
            host.returnRecord = host.recordOf(current)
            host.returnName = current.objectName
            host.openedFromControl = host.isControl(current)
            host.openers = []
            host.openedOnPage = host.shownPage
            host.startedAtOpen = host.startedOn(host.shownPage)
        } else if (host.keyboardInside && host.lastSheetInside !== host.sheet) {
            host.openers = host.openers.concat([{ sheet: host.lastSheetInside, name: host.lastNameInside }])
        } else if (!host.isWithin(current, host)) {
            host.openedFromControl = false
        }
        const back = host.openers.findIndex((opener) => opener.sheet === host.sheet)
        const name = back >= 0 ? host.openers[back].name : ""
        if (back >= 0) host.openers = host.openers.slice(0, back)
        const control = name.length > 0 ? host.named(sheet, name) : null
        if (control !== null)
            control.forceActiveFocus(Qt.TabFocusReason)
        else
            sheet.takeFocus()
    }

    // Back to what opened the sheet, or to the page, so that the window's keys keep working. The
    // page's lists are laid out first, so that an opener whose record the sheet deleted or
    // replaced has left with its row, on a slow machine as on a fast one. An opener taken out of
    // the window with its row (a grade the sheet deleted), or hidden (its row kept for reuse, a
    // task completed in the sheet), is passed over: the keyboard goes straight to the neighbour
    // the page's rule names, never onto the opener on its way out. A press that brought up
    // another page, or started a record on this one (the note quick add made), lands where the
    // page says a press from elsewhere lands (the note's title), also with the opener still shown
    // beside it (the side bar's New); with the opener gone with its page, the page's rule finds
    // that place once the new page is laid out.
    function giveFocusBack() {
        if (host.sheet !== SheetId.None) return
        const target = host.placeOnClosing()
        host.returnFocus = null
        host.returnRecord = ""
        host.returnName = ""
        host.openedFromControl = true
        host.openers = []
        host.openedOnPage = null
        host.startedAtOpen = ""
        // A screen reader presents the opener by the control it leaves, which goes with its sheet.
        GoneControls.tellWhenGone(host.lastFocusInside)
        host.lastFocusInside = null
        target.forceActiveFocus(Qt.OtherFocusReason)
    }

    function placeOnClosing() {
        // Nothing opened yet (the window starting): the page.
        if (host.returnFocus === null && host.openedFromControl) return host.fallbackFocus
        const pageChanged = host.shownPage !== host.openedOnPage
        if (!pageChanged) ItemTree.settleViews(host.fallbackFocus)
        const opener = host.opener()
        const started = host.startedOn(host.shownPage)
        const named = pageChanged || (started !== "" && started !== host.startedAtOpen)
        // A page brought up in place of the opener's is not laid out yet: its rule finds the place.
        const arrives = named && (opener !== null || !pageChanged || !host.openedFromControl)
        const arrival = arrives ? host.pageKeeper?.arrival(host.shownPage) ?? null : null
        if (arrival !== null) return arrival
        if (!host.openedFromControl) return host.firstControl()
        if (opener !== null) return opener
        return pageChanged ? host.fallbackFocus : host.pageKeeper?.landing() ?? host.fallbackFocus
    }

    // The control that opened the sheet, or the one of its record's row shown since; null when
    // neither is on show.
    function opener() {
        const opener = host.returnFocus
        if (opener !== null && opener.visible && opener.enabled && host.isWithin(opener, host.Window.contentItem)
                && (host.returnRecord === "" || host.recordOf(opener) === host.returnRecord))
            return opener
        return host.returnRecord !== "" ? host.named(host.fallbackFocus, host.returnName, host.returnRecord) : null
    }

    // The page's first Tab stop that spares its row (the window's next one, the page holding
    // none); the page area when nothing takes the keyboard.
    function firstControl() {
        const page = host.fallbackFocus
        for (let stop = page.nextItemInFocusChain(true), n = 0; stop !== null && n < 1000;
             stop = stop.nextItemInFocusChain(true), ++n) {
            if (stop.visible && stop.enabled && !host.isWithin(stop, host) && handOver.spares(stop))
                return stop
        }
        return page
    }
    RowHandOver { id: handOver }

    // The keyboard starts where it goes when a sheet closes after a control opened it.
    Component.onCompleted: giveFocusBack()

    // Back into the open sheet from the one thing outside it that the keyboard may reach (the
    // undo toast, gone with its offer): onto `item`, where it was in the sheet, or where the
    // sheet's own rule puts it once that control has gone.
    function takeKeyboardBack(item) {
        for (let i = 0; i < slots.count; ++i) {
            const slot = slots.itemAt(i) as SheetSlot
            const sheet = slot !== null ? slot.item as SheetFrame : null
            if (sheet === null || slot.sheetId !== host.sheet) continue
            if (item !== null && host.isWithin(item, sheet) && item.visible && item.enabled)
                item.forceActiveFocus(Qt.TabFocusReason)
            else
                sheet.regainFocus()
            return
        }
    }

    // Every sheet (ScreenFiles, from the values of SheetId); one shows at a time. Each slot
    // hands its sheet to the host to take the keyboard and says when it closes.
    Repeater {
        id: slots
        model: ScreenFiles.sheets

        delegate: SheetSlot {
            required property int modelData

            sheetId: modelData
            current: host.sheet
            onOpening: (sheet) => host.focusInto(sheet)
            onClosed: host.giveFocusBack()
        }
    }
}
