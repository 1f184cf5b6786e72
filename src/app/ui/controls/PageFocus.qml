import QtQuick
import QuillMark

// Keeps the keyboard on the page when the control holding it goes away (destroyed, hidden,
// disabled, replaced, or a row of a list kept for reuse), as the sheet frame does for sheets.
// The keyboard then moves to the nearest control still shown of the same region: the innermost
// container of the lost control that is still shown and has controls left, where it takes the
// control after the lost one's place (the next row, or what replaced the control), else the one
// before it, else the region's first (the nearest around the place instead while the lost
// control, only disabled, is still drawn there); never onto a control that deletes, takes away or
// changes its row (the next row's main control instead, or, where every control of the region
// left acts on a row, the control just before the region). It never stays on a control that is not drawn
// nor on a row that is no Tab stop, and never falls to nothing, where the next Tab would start again at the window's
// start.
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
    // Where the control stood in each of its containers, and how wide it was: a row's control
    // of the same place across and width is the same control of another row (the tick box of
    // the next task).
    property var lastPlaces: []
    property real lastWidth: 0
    // Whether it deletes or takes away its row: then the nearest row of its kind takes the
    // keyboard, not the one holding its like at the same place across (in a grid, a card of the
    // same column, lines away).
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
            keeper.earlier = { path: keeper.lastPath, places: keeper.lastPlaces, width: keeper.lastWidth,
                               takesRow: keeper.lastTakesRow }
        keeper.lastFocused = item
        keeper.lostItem = null
        keeper.lostRows = []
        keeper.holding = true
        keeper.lastWidth = item.width
        keeper.lastRecord = item.recordId ?? ""
        keeper.lastTakesRow = !handOver.spares(item)
        keeper.lastPath = path
        keeper.lastPlaces = path.map((container) => item.mapToItem(container, 0, 0))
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
        if (!keeper.holding || now === null) return false
        const last = keeper.lastFocused
        return keeper.fallen(now) || (now === keeper.lostItem && now === last)
               || (now === last && !keeper.usable(now))
    }

    function loads(container) {
        return "sourceComponent" in container && "item" in container
    }

    // The same control as the lost one in another row: among the first few of `stops`, the
    // first of its place across (`x`) and `width`, else the first.
    function sameControl(stops, x, width, places) {
        for (let i = 0; i < Math.min(stops.length, 12); ++i) {
            if (Math.abs(places.get(stops[i]).x - x) < 1 && Math.abs(stops[i].width - width) < 1)
                return stops[i]
        }
        return stops[0] ?? null
    }

    // For a lost control that took its row away, the nearest of the first few of `stops` that
    // would take its row too: it stands in the nearest row of the same kind, wherever across
    // (the card before, at the end of the grid line above); null when there is none.
    function likeOfRowTaker(stops) {
        return stops.slice(0, 12).find((stop) => !handOver.spares(stop)) ?? null
    }

    // For a lost control that took its row away from a part whose every control would take a
    // row too (each row's buttons restore or delete it and the part's own delete them all): the
    // last of `stops` that spares its row before that part, so that
    // the next Tab reaches the part's first control, and no key acts on a row unchosen. Null
    // when the part holds no control any more or none before it spares its row.
    function justBefore(stops, part) {
        const first = stops.findIndex((stop) => keeper.within(stop, part))
        if (first <= 0) return null
        return stops.slice(0, first).reverse().find((stop) => handOver.spares(stop)) ?? null
    }

    // The first Tab stop after `item` inside `part` that can take the keyboard and spares its
    // row; null when `part` holds none after it.
    function stopAfter(item, part) {
        for (let s = item.nextItemInFocusChain(true), n = 0; s && n < 1000; s = s.nextItemInFocusChain(true), ++n) {
            if (!keeper.within(s, part)) return null
            if (keeper.usable(s) && handOver.spares(s)) return s
        }
        return null
    }

    // Where the keyboard goes instead of a lost control, from its place (its containers, where
    // it stood in each, its width, whether it took its row away); null when there is none. In
    // the innermost container still shown, the control at or after the lost one's place (what
    // replaced it, or the same control of the next row, which moves up into it; the nearest
    // row's main control for one that took its row away), else the one before it; once that container has
    // none left (its row list emptied), the first control of the nearest one around it that
    // has. What a loader makes anew (the next page) starts on its first control. A part of the
    // area left with no controls (the undo toast gone) hands the keyboard back to the earlier
    // place in another part, and only then to the area's first control.
    function replacement(path, places, width, takesRow, earlier) {
        let innermost = true
        // A control disabled while its work runs (a banner's buttons) is still drawn where it
        // was: the keyboard waits beside that place, not at the top of what holds it.
        const waiting = keeper.shown(keeper.lastFocused) && keeper.lastFocused.enabled === false
                        && keeper.within(keeper.lastFocused, keeper.area)
        for (let level = 0; level < path.length; ++level) {
            const container = path[level]
            // A block made only while it is asked for (the after-class prompt) went whole: the
            // control after it, now in its place, not a like of the lost one further on.
            const part = keeper.part(path)
            if (keeper.loads(container) && container.active === false && container !== part) {
                const next = keeper.stopAfter(container, part)
                if (next !== null) return next
            }
            if (!keeper.shown(container) || !keeper.within(container, keeper.area)
                    || keeper.lostRows.indexOf(container) >= 0) continue
            if (container === keeper.area && earlier !== null) {
                const back = keeper.replacement(earlier.path, earlier.places, earlier.width, earlier.takesRow, null)
                if (back !== null) return back
            }
            const stops = keeper.stopsIn(container)
            const spared = stops.filter((stop) => handOver.spares(stop))
            // A loader made something else (the next page): where the page says a press from
            // elsewhere lands (the record it named), else its first control that spares its
            // row, else its first that deletes nothing (a list of rows to restore).
            const opening = !keeper.loads(container) ? null
                            : level > 0 && container.item !== path[level - 1]
                            ? keeper.arrival(container.item)
                              ?? spared[0] ?? stops.find((stop) => stop.destructive !== true) ?? null
                            : spared[0] ?? null
            if (opening !== null) return opening
            if (spared.length > 0 && !innermost && !waiting)
                return (takesRow && level > 0 ? keeper.justBefore(stops, path[level - 1]) : null) ?? spared[0]
            innermost = false
            if (spared.length === 0) continue
            // In the order they are shown (a list puts a row shown again last among its
            // children until it orders them), from the lost control's place.
            const shownAt = new Map(stops.map((stop) => [stop, stop.mapToItem(container, 0, 0)]))
            const lost = places[level]
            const later = (p) => p.y > lost.y + 1 || (Math.abs(p.y - lost.y) <= 1 && p.x >= lost.x - 1)
            stops.sort((a, b) => (shownAt.get(a).y - shownAt.get(b).y) || (shownAt.get(a).x - shownAt.get(b).x))
            const after = stops.filter((stop) => later(shownAt.get(stop)))
            const before = stops.filter((stop) => !later(shownAt.get(stop))).reverse()
            const near = after.length > 0 ? after : before
            const same = (takesRow ? keeper.likeOfRowTaker(near) : null)
                         ?? keeper.sameControl(near, lost.x, width, shownAt)
            return handOver.safe(same, path, keeper.usable)
                   ?? after.concat(before).find((stop) => handOver.spares(stop))
        }
        return null
    }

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
                       ? last : keeper.replacement(keeper.lastPath, keeper.lastPlaces, keeper.lastWidth,
                                                         keeper.lastTakesRow, keeper.earlier)
        if (target !== null) target.forceActiveFocus(Qt.TabFocusReason)
    }

    RowHandOver { id: handOver }

    Connections {
        target: keeper.Window.window
        function onActiveFocusItemChanged() {
            const item = keeper.Window.activeFocusItem
            if (item === null || keeper.fallen(item)) {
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
    // out what came with it (a column placing what it now shows): the places compared are
    // those drawn. A window that draws nothing (hidden) is not waited for long.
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
