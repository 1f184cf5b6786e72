import QtQuick

// Keeps the keyboard's item in view: when the focus moves onto an item inside the content of
// `flickable` that lies wholly or partly outside its visible area, the content scrolls just
// enough (plus a margin) to show it, at most to the content's ends. Items outside the content
// are left alone, so a sheet over the page never scrolls the page.
Item {
    id: reveal

    required property Flickable flickable
    property real margin: 12

    function isInside(item) {
        for (let p = item; p !== null; p = p.parent) {
            if (p === reveal.flickable.contentItem)
                return true
            if (p === reveal.flickable)
                return false
        }
        return false
    }

    // The new offset that shows [start, start + size) in a view of `view` at `offset`, within
    // [lowest, highest]. An item that fits the view only without the margins (a chip as wide
    // as its strip) is shown whole, centred, so its focus ring is not cut.
    function shown(offset, start, size, view, lowest, highest) {
        let next = offset
        const room = size > view ? reveal.margin : Math.min(reveal.margin, (view - size) / 2)
        if (start < offset + room)
            next = start - room
        else if (start + size > offset + view - room)
            next = Math.min(start - room, start + size - view + room)
        return Math.max(lowest, Math.min(next, highest))
    }

    // Up or down only, for `upOrDown`.
    function show(item, upOrDown) {
        const view = reveal.flickable
        if (item === null || view === null || !reveal.isInside(item))
            return
        const at = item.mapToItem(view.contentItem, 0, 0)
        // The margins are part of the scroll range: a list resting at its top shows its top
        // margin, and that position must stay where it is.
        const top = view.originY - view.topMargin
        const left = view.originX - view.leftMargin
        view.contentY = reveal.shown(view.contentY, at.y, item.height, view.height, top,
                                     top + Math.max(0, view.topMargin + view.contentHeight
                                                       + view.bottomMargin - view.height))
        if (upOrDown === true) return
        view.contentX = reveal.shown(view.contentX, at.x, item.width, view.width, left,
                                     left + Math.max(0, view.leftMargin + view.contentWidth
                                                        + view.rightMargin - view.width))
    }

    // Whether the keyboard's item is wholly in view now.
    function inView(item) {
        const view = reveal.flickable
        if (item === null || view === null || !reveal.isInside(item))
            return false
        const at = item.mapToItem(view.contentItem, 0, 0)
        return at.y >= view.contentY && at.y + item.height <= view.contentY + view.height
    }

    width: 0
    height: 0
    visible: false

    // Whether the keyboard's item is also kept in view as it moves with what lies above it
    // growing or shrinking (a band added over "Add a grade"), for a page whose content does not
    // keep its own place as it changes: one that was in view is scrolled back into view, up or
    // down only; one the student scrolled away from is left where it is.
    property bool followMoves: false
    property bool focusInView: false
    function remember() { reveal.focusInView = reveal.followMoves && reveal.inView(reveal.Window.activeFocusItem) }
    Timer {
        id: moved
        interval: 0
        onTriggered: {
            const item = reveal.Window.activeFocusItem
            if (reveal.focusInView && !reveal.inView(item)) reveal.show(item, true)
            reveal.remember()
        }
    }
    Connections {
        target: reveal.followMoves ? reveal.flickable : null
        function onContentHeightChanged() { moved.restart() }
        function onContentYChanged() { if (!moved.running) reveal.remember() }
    }

    // The containers of the keyboard's item. When the item goes (its row ticked off a list), the
    // keyboard falls back onto one of them, its list as often as not, until the page's keeper
    // hands it to a neighbour, which is shown then: shown itself, a long list's part as tall as
    // the view scrolled the page at every tick, moving what lies above the row.
    property var holders: []
    function containers(item) {
        const path = []
        for (let p = item === null ? null : item.parent; p !== null && p !== reveal.flickable; p = p.parent)
            path.push(p)
        return path
    }

    Connections {
        target: reveal.Window.window
        function onActiveFocusItemChanged() {
            const item = reveal.Window.activeFocusItem
            const fallenBack = item !== null && item.activeFocusOnTab !== true
                               && reveal.holders.indexOf(item) >= 0
            reveal.holders = reveal.containers(item)
            if (!fallenBack)
                reveal.show(item)
            reveal.remember()
        }
    }
}
