import QtQuick
import QuillMark

// Keeps the keyboard on the page when the control holding it goes away (destroyed, hidden,
// disabled, replaced, or a row of a list kept for reuse), as the sheet frame does for sheets.
// The keyboard then moves to the lost control's neighbour in the page's own Tab order: in the
// innermost container of the lost control still shown with controls left, the first after the
// lost one's place (the next row, or what replaced the control), else the one before it. Never
// onto a control that deletes, takes away or changes its row (that row's main control instead, or,
// where every control of the part left acts on a row, the control just before the part); never
// onto nothing, where the next Tab would start again at the window's start.
Item {
    id: keeper

    // What it watches: the keyboard's places inside it, outside `except`.
    required property Item area
    // A part of the area that looks after its own keyboard (the sheets).
    property Item except: null
    // What that part reaches outside itself while it holds the keyboard (the undo toast drawn
    // over a sheet): a visit there leaves the area's place where it was before the part opened.
    property Item exceptReach: null

    // The control that last held the keyboard inside the area and the containers it stood in
    // (innermost first, the area last): once it is gone these say where it was.
    property Item lastFocused: null
    property var lastPath: []
    // Whether the keyboard's last place was in the area (not on the sidebar of a shell that
    // watches only its page, nor in a sheet).
    property bool holding: false
    // A control that was hidden while it held the keyboard: a list can show it again at once
    // with another row, far from where the student was.
    property var lostItem: null
    // The containers of the lost control that were hidden with it (its row, kept for reuse):
    // shown again, they hold another row.
    property var lostRows: []
    // The record the control opened (a list row's task): a control of a lost row that stands for
    // it again, shown again or made anew, is that row's.
    property string lastRecord: ""
    // The Tab stops before the control, nearest first: once it is gone, the first of them still
    // shown marks its place in the Tab order.
    property var lastBefore: []
    // Whether it deletes or takes away its row: then the keyboard goes to the main control of the
    // nearest row of its kind, never to the like of the lost control.
    property bool lastTakesRow: false
    // The same of the last control in another part of the area (the page, before Tab went on
    // to the undo toast): where the keyboard goes back to when a part goes with all its controls.
    property var earlier: null

    width: 0
    height: 0
    visible: false

    function within(item, ancestor) {
        return ItemTree.within(item, ancestor)
    }
    function shown(item) {
        return !!item && item.visible === true
    }
    function inLostRow(item) {
        return keeper.lostRows.some((row) => keeper.within(item, row))
    }
    function sameRecord(item) {
        return keeper.lastRecord !== "" && item.recordId === keeper.lastRecord
    }
    function usable(item) {
        return keeper.shown(item) && item.enabled === true
               && (keeper.sameRecord(item) || (item !== keeper.lostItem && !keeper.inLostRow(item)))
               && keeper.within(item, keeper.area)
               && !keeper.excepted(item)
    }

    function excepted(item) {
        return (keeper.except !== null && keeper.within(item, keeper.except))
               || (keeper.exceptReach !== null && keeper.within(item, keeper.exceptReach))
    }

    // The Tab stops inside `container` that can take the keyboard, in Tab order.
    function stopsIn(container) {
        const stops = []
        for (let s = container.nextItemInFocusChain(true); s && stops.length < 1000;
             s = s.nextItemInFocusChain(true)) {
            if (!keeper.within(s, container) || stops.indexOf(s) >= 0) break
            if (keeper.usable(s)) stops.push(s)
        }
        return stops
    }

    // The part of the area a place lies in (the page, the undo toast).
    function part(path) {
        return path.length > 1 ? path[path.length - 2] : null
    }

    function record(item) {
        const path = []
        for (let p = item.parent; p; p = p.parent) {
            path.push(p)
            if (p === keeper.area) break
        }
        if (keeper.lastFocused !== null && keeper.lastFocused !== item
                && keeper.part(keeper.lastPath) !== keeper.part(path))
            keeper.earlier = { path: keeper.lastPath, before: keeper.lastBefore, takesRow: keeper.lastTakesRow }
        keeper.lastFocused = item
        keeper.lostItem = null
        keeper.lostRows = []
        keeper.holding = true
        keeper.lastRecord = item.recordId ?? ""
        keeper.lastTakesRow = !handOver.spares(item)
        keeper.lastPath = path
        const before = []
        for (let s = item.nextItemInFocusChain(false); s && s !== item && before.length < 24;
             s = s.nextItemInFocusChain(false))
            before.push(s)
        keeper.lastBefore = before
    }

    // Fallen back onto what is no Tab stop: a container of the last control, the area or one of
    // its ancestors (the window's own scope), as a destroyed control's focus does; or, once the
    // last control is gone, anything of the area's (a list hands the keyboard to its new current
    // row when the rows it showed, a class and its tasks, leave at once). A text whose words the
    // student selected holds the keyboard for them (to copy them), though it is no Tab stop, even
    // around the last control (a rendered text around its link).
    function fallen(now) {
        if (now.activeFocusOnTab === true || (now.selectedText ?? "") !== "") return false
        return now === keeper.area || keeper.within(keeper.area, now) || keeper.lastPath.indexOf(now) >= 0
               || (keeper.holding && !keeper.usable(keeper.lastFocused) && keeper.within(now, keeper.area)
                   && !keeper.excepted(now))
    }

    // Whether the keyboard, now on `now`, has lost its place in the area.
    function lost(now) {
        if (!keeper.holding || now === null || ItemTree.keepsKeyboard(now)) return false
        const last = keeper.lastFocused
        return keeper.fallen(now) || (now === keeper.lostItem && now === last)
               || (now === last && !keeper.usable(now))
    }

    function loads(container) {
        return "sourceComponent" in container && "item" in container
    }

    // The Tab stop that marks a lost control's place: the nearest of `before` still shown in the
    // area and not gone with it (a row taken out of the window reads as shown); null when none is.
    function anchor(before) {
        return before.find((stop) => keeper.shown(stop) && keeper.within(stop, keeper.area)
                                     && stop !== keeper.lostItem && !keeper.inLostRow(stop)) ?? null
    }

    // How many of `stops` (in Tab order) come before the place right after `anchor`: Tab from
    // the anchor reaches the rest first. All of them lie after the place when nothing marks it.
    function countBefore(stops, anchor) {
        if (anchor === null) return 0
        const index = new Map(stops.map((stop, i) => [stop, i]))
        if (index.has(anchor)) return index.get(anchor) + 1
        for (let s = anchor.nextItemInFocusChain(true), n = 0; s && s !== anchor && n < 5000;
             s = s.nextItemInFocusChain(true), ++n) {
            if (index.has(s)) return index.get(s)
        }
        return stops.length
    }

    // For a lost control that took its row away from a part whose every control would take a
    // row too (each row's buttons restore or delete it and the part's own delete them all): the
    // last of `stops` that spares its row before that part, so that the next Tab reaches the
    // part's first control, and no key acts on a row unchosen. Null when the part holds no
    // control any more or none before it spares its row.
    function justBefore(stops, part) {
        const first = stops.findIndex((stop) => keeper.within(stop, part))
        if (first <= 0) return null
        return stops.slice(0, first).reverse().find((stop) => handOver.spares(stop)) ?? null
    }

    // Where the keyboard goes instead of a lost control, from its containers (innermost first),
    // the Tab stops before it and whether it took its row away; null when there is none. In the
    // innermost container still shown with a control that spares its row, the next stop in Tab
    // order from the lost one's place, else the one before it. What a loader makes anew (the next
    // page) starts on its first control. A part of the area left with no controls (the undo toast
    // gone) hands the keyboard back to the earlier place in another part.
    function replacement(path, before, takesRow, earlier) {
        const anchor = keeper.anchor(before)
        for (let level = 0; level < path.length; ++level) {
            const container = path[level]
            if (!keeper.shown(container) || !keeper.within(container, keeper.area)
                    || keeper.lostRows.indexOf(container) >= 0) continue
            if (container === keeper.area && earlier !== null) {
                const back = keeper.replacement(earlier.path, earlier.before, earlier.takesRow, null)
                if (back !== null) return back
            }
            const stops = keeper.stopsIn(container)
            const spared = stops.filter((stop) => handOver.spares(stop))
            // A loader made something else (the next page): where the page says a press from
            // elsewhere lands (the record it named), else its first control that spares its
            // row, else its first that deletes nothing (a list of rows to restore).
            if (keeper.loads(container) && level > 0 && container.item !== path[level - 1]) {
                const opening = keeper.arrival(container.item)
                                ?? spared[0] ?? stops.find((stop) => stop.destructive !== true)
                if (opening !== undefined) return opening
            }
            if (spared.length === 0) continue
            const just = takesRow && level > 0 ? keeper.justBefore(stops, path[level - 1]) : null
            if (just !== null) return just
            const split = keeper.countBefore(stops, anchor)
            const after = stops.slice(split)
            const prior = stops.slice(0, split).reverse()
            // A row taken away: the main control of the next row of its kind (one that would take
            // its row too, among the next few stops), else of the one before, else the next stop.
            const like = (list) => list.slice(0, 12).find((stop) => !handOver.spares(stop))
            const near = (takesRow ? like(after) ?? like(prior) : undefined) ?? after[0] ?? prior[0] ?? null
            return handOver.safe(near, path, keeper.usable)
                   ?? after.concat(prior).find((stop) => handOver.spares(stop))
        }
        return null
    }

    // Where `page` says a press from elsewhere lands (its `arrivalStop`), while that control can
    // take the keyboard; null otherwise.
    function arrival(page) {
        const stop = page !== null && typeof page.arrivalStop === "function" ? page.arrivalStop() : null
        return stop !== null && keeper.usable(stop) ? stop : null
    }

    function recover() {
        if (!keeper.lost(keeper.Window.activeFocusItem)) return
        // Fallen onto a container (a list gives its current row the keyboard) while the control
        // is still there: back onto it.
        const last = keeper.lastFocused
        const target = last !== null && keeper.usable(last)
                       ? last : keeper.replacement(keeper.lastPath, keeper.lastBefore, keeper.lastTakesRow,
                                                   keeper.earlier)
        if (target !== null) target.forceActiveFocus(Qt.TabFocusReason)
    }

    // Where the keyboard goes now that the control that last held it here is gone (a sheet's
    // opener that left with its row): its neighbour by the rule above; null when none is left.
    function landing() {
        return keeper.replacement(keeper.lastPath, keeper.lastBefore, keeper.lastTakesRow, keeper.earlier)
    }

    RowHandOver { id: handOver }

    Connections {
        target: keeper.Window.window
        function onActiveFocusItemChanged() {
            const item = keeper.Window.activeFocusItem
            // A list resting the keyboard for a row it reuses gives it back to that row.
            if (ItemTree.keepsKeyboard(item)) {
            } else if (item === null || keeper.fallen(item)) {
                recovery.restart()
            } else if (keeper.usable(item)) {
                keeper.record(item)
            } else if (item !== null && keeper.shown(item) && !keeper.within(item, keeper.area)) {
                keeper.holding = false
            } else if (item !== null && keeper.excepted(item)) {
                // Into a sheet (or onto the toast over it): when it closes, its host gives the
                // keyboard back (to the page when the opener is gone, where this takes over).
            } else {
                recovery.restart()
            }
        }
    }
    // After the change that took the keyboard away has settled, and once the window has laid
    // out what came with it (a list putting its rows in Tab order as they are placed): the order
    // followed is the one Tab now takes. A window that draws nothing (hidden) is not waited for long.
    property bool awaitingFrame: false
    function settle() {
        if (!keeper.lost(keeper.Window.activeFocusItem)) return
        keeper.awaitingFrame = true
        drawnOrNot.restart()
    }
    function settled() {
        if (!keeper.awaitingFrame) return
        keeper.awaitingFrame = false
        drawnOrNot.stop()
        keeper.recover()
    }
    Timer {
        id: recovery
        interval: 0
        onTriggered: keeper.settle()
    }
    Timer {
        id: drawnOrNot
        interval: 100
        onTriggered: keeper.settled()
    }
    FrameWatch {
        watching: keeper.awaitingFrame
        onFrameOut: keeper.settled()
    }
    readonly property bool lastFocusedUsable: keeper.lastFocused !== null && keeper.lastFocused.visible
                                              && keeper.lastFocused.enabled
    onLastFocusedUsableChanged: {
        if (keeper.lastFocusedUsable) return
        // A row's control hidden while a sheet it opened holds the keyboard is lost the same way.
        if (keeper.lastFocused !== null && (keeper.lastFocused.activeFocus
                                            || (keeper.holding && keeper.lastRecord !== ""))) {
            keeper.lostItem = keeper.lastFocused
            keeper.lostRows = keeper.lastPath.filter((container) => !keeper.shown(container))
        }
        recovery.restart()
    }
}
