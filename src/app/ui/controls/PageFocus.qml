import QtQuick

// Keeps the keyboard on the page when the control holding it goes away (destroyed, hidden,
// disabled, replaced, or a row of a list kept for reuse), as the sheet frame does for sheets.
// The keyboard then moves to the nearest control still shown of the same region: the innermost
// container of the lost control that is still shown and has controls left, where it takes the
// control after the lost one's place (the next row, or what replaced the control), else the one
// before it, else the region's first. It never stays on a control that is not drawn and never
// falls to nothing, where the next Tab would start again at the window's start.
Item {
    id: keeper

    // What it watches: the keyboard's places inside it, outside `except`.
    required property Item area
    // A part of the area that looks after its own keyboard (the sheets).
    property Item except: null

    // The control that last held the keyboard inside the area, the containers it stood in
    // (innermost first, the area last) and the Tab stops before it (nearest first): once it is
    // gone these say where it was.
    property Item lastFocused: null
    property var lastPath: []
    property var stopsBefore: []
    // Whether the keyboard's last place was in the area (not on the sidebar of a shell that
    // watches only its page, nor in a sheet).
    property bool holding: false
    // A control that was hidden while it held the keyboard: a list can show it again at once
    // with another row, far from where the student was.
    property var lostItem: null

    width: 0
    height: 0
    visible: false

    function within(item, ancestor) {
        // A destroyed control reads as no item at all.
        for (let p = item; p; p = p.parent) {
            if (p === ancestor) return true
        }
        return false
    }
    function shown(item) {
        return !!item && item.visible === true
    }
    function usable(item) {
        return keeper.shown(item) && item.enabled === true && item !== keeper.lostItem
               && keeper.within(item, keeper.area)
               && (keeper.except === null || !keeper.within(item, keeper.except))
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

    function record(item) {
        keeper.lastFocused = item
        keeper.lostItem = null
        keeper.holding = true
        const path = []
        for (let p = item.parent; p; p = p.parent) {
            path.push(p)
            if (p === keeper.area) break
        }
        keeper.lastPath = path
        const before = []
        for (let s = item.nextItemInFocusChain(false); s && s !== item && before.length < 60;
             s = s.nextItemInFocusChain(false)) {
            if (!keeper.within(s, keeper.area)) break
            if (keeper.usable(s)) before.push(s)
        }
        keeper.stopsBefore = before
    }

    // Fallen back onto a container of the last control, the area or one of its ancestors (the
    // window's own scope), as a destroyed control's focus does.
    function fallen(now) {
        return now === keeper.area || keeper.within(keeper.area, now) || keeper.lastPath.indexOf(now) >= 0
    }

    // Whether the keyboard, now on `now`, has lost its place in the area.
    function lost(now) {
        if (!keeper.holding || now === null) return false
        const last = keeper.lastFocused
        const gone = last === null || !keeper.usable(last)
        const fallen = keeper.fallen(now)
        return (gone && fallen) || (now === keeper.lostItem && now === last)
               || (now === last && !keeper.usable(now))
    }

    // Where the keyboard goes instead of the lost control (null when the area has none left):
    // in the innermost container still shown, the control after the lost one's place (the
    // next row, or what replaced it), else the one before; once that container has none left
    // (its row list emptied), the first control of the nearest one around it that has.
    function replacement() {
        let innermost = true
        for (const container of keeper.lastPath) {
            if (!keeper.shown(container) || !keeper.within(container, keeper.area)) continue
            const stops = keeper.stopsIn(container)
            if (stops.length > 0 && !innermost) return stops[0]
            innermost = false
            if (stops.length === 0) continue
            let at = -1
            for (const before of keeper.stopsBefore) {
                at = stops.indexOf(before)
                if (at >= 0) break
            }
            return stops[at + 1] ?? stops[at] ?? stops[0]
        }
        return null
    }

    function recover() {
        if (!keeper.lost(keeper.Window.activeFocusItem)) return
        const target = keeper.replacement()
        if (target !== null) target.forceActiveFocus(Qt.TabFocusReason)
    }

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
            } else if (item !== null && keeper.except !== null && keeper.within(item, keeper.except)) {
                // Into a sheet: when it closes, its host gives the keyboard back (to the page
                // when the opener is gone, where this takes over).
            } else {
                recovery.restart()
            }
        }
    }
    // After the change that took the keyboard away has settled.
    Timer {
        id: recovery
        interval: 0
        onTriggered: keeper.recover()
    }
    readonly property bool lastFocusedUsable: keeper.lastFocused !== null && keeper.lastFocused.visible
                                              && keeper.lastFocused.enabled
    onLastFocusedUsableChanged: {
        if (keeper.lastFocusedUsable) return
        if (keeper.lastFocused !== null && keeper.lastFocused.activeFocus)
            keeper.lostItem = keeper.lastFocused
        recovery.restart()
    }
}
