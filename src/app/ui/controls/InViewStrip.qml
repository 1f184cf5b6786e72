import QtQuick
import QuillMark

// A sideways strip of chips that makes only the chips in view and a short way either side, so
// a planner with hundreds of classes or notes opens its forms like a small one. Tab and
// Shift+Tab go through every chip in order, each made and scrolled into view as it is reached,
// and on past the strip's ends to the controls either side; entered from behind, the keyboard
// lands on the last chip.
//
// The focus chain holds only the chips made, so the strip leads the keyboard itself: a delegate
// is no Tab stop of its own (activeFocusOnTab: false), has `required property int index`, and
// hides itself and leaves the list while the list keeps it for reuse (ListView.onPooled /
// onReused, as in InViewRows), so that neither Tab nor a screen reader finds it. A `leading`
// chip (the note's "Inbox") comes before the model's, scrolls with them and is always made; it
// too is no Tab stop of its own, and its component must not be bound (the list makes it in a
// context of its own).
Item {
    id: strip

    required property var model
    required property Component delegate
    property alias spacing: view.spacing
    property alias leading: view.header

    // Its chips are controls though no Tab stops of their own: a sheet one opens gives the
    // keyboard back to it (SheetHost).
    readonly property bool leadsTabThroughChips: true

    readonly property alias count: view.count
    // The chips side by side: exact once each has been made, until then the list's estimate
    // from the chips it has made.
    readonly property alias contentWidth: view.contentWidth

    // The leading chip's place before the model's chips, whose first is 0.
    readonly property int first: view.headerItem !== null ? -1 : 0

    // The index of the chip holding the keyboard (-1 for the leading chip), or -2.
    function focusedIndex() {
        for (let item = strip.Window.activeFocusItem; item !== null; item = item.parent) {
            if (item === view.headerItem)
                return -1
            // The current chip out of view is not among those the list finds by place.
            if (item === view.currentItem)
                return view.currentIndex
            if (item.parent === view.contentItem)
                return view.indexAt(item.x + item.width / 2, item.y + item.height / 2)
        }
        return -2
    }

    function focusChip(index, reason) {
        if (index < 0) {
            if (view.headerItem !== null)
                view.headerItem.forceActiveFocus(reason)
            return
        }
        let chip = view.itemAtIndex(index)
        if (chip === null) {
            view.positionViewAtIndex(index, ListView.Contain)
            chip = view.itemAtIndex(index)
        }
        if (chip !== null)
            chip.forceActiveFocus(reason)
    }

    // The chip last shown with showChip, shown again when the strip's width changes: a strip
    // asked before its row has given it a width would stay scrolled as if nothing fitted.
    property int shownChip: -2

    // Shows the chip at `index` whole (-1: the leading chip), made first if it was not: from the
    // strip's start where it fits there, else scrolled just enough.
    function showChip(index) {
        strip.shownChip = index
        strip.placeShownChip()
    }

    function placeShownChip() {
        const index = strip.shownChip
        view.positionViewAtBeginning()
        if (index < 0 || index >= view.count)
            return
        // Laid out from the start with the chips' own widths, not the list's estimate.
        view.forceLayout()
        const chip = view.itemAtIndex(index)
        if (chip === null || chip.x + chip.width > view.contentX + view.width) {
            // The first pass makes the chips there; the second places them by their own widths
            // rather than the list's estimate.
            view.positionViewAtIndex(index, ListView.Contain)
            view.forceLayout()
            view.positionViewAtIndex(index, ListView.Contain)
        }
    }

    // Back to the first chip, as when the strip was made (its section shown again).
    function toStart() {
        view.positionViewAtBeginning()
    }

    function step(event, forward) {
        const at = strip.focusedIndex()
        if (at < -1 || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) {
            event.accepted = false
            return
        }
        event.accepted = true
        const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
        const next = at + (forward ? 1 : -1)
        if (next >= strip.first && next < view.count) {
            strip.focusChip(next, reason)
            return
        }
        const out = forward ? after.nextItemInFocusChain(true) : before.nextItemInFocusChain(false)
        if (out !== null)
            out.forceActiveFocus(reason)
    }

    Keys.onTabPressed: (event) => strip.step(event, !(event.modifiers & Qt.ShiftModifier))
    Keys.onBacktabPressed: (event) => strip.step(event, false)

    // The strip's two stops in the window's focus chain: reached from outside, they hand the
    // keyboard to the first or the last chip.
    Item {
        id: before
        width: 1
        height: 1
        activeFocusOnTab: view.count > 0 || view.headerItem !== null
        Accessible.ignored: true
        onActiveFocusChanged: if (activeFocus) strip.focusChip(strip.first, Qt.TabFocusReason)
    }

    ListView {
        id: view
        width: strip.width
        height: strip.height
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true
        // Arrow keys leave the strip alone, as they did before it was a list.
        keyNavigationEnabled: false
        // The chip holding the keyboard is the list's current one, which the list keeps made
        // while a flick carries it out of view, so the keyboard stays on it; none until then.
        currentIndex: -1
        // Its unseen highlight would glide after each chip the keyboard reaches, drawing the
        // window again at every step of the way (as in InViewRows).
        highlightFollowsCurrentItem: false
        // A chip ahead is made before the keyboard or a flick reaches it; the chips that leave
        // are reused.
        cacheBuffer: 200
        reuseItems: true
        model: strip.model
        delegate: strip.delegate
        onContentXChanged: {
            reorder.restart()
            letGo.restart()
        }
        onCountChanged: reorder.restart()
        // Once the chips have taken the new width too: a chip may be as wide as the strip.
        // Qt.callLater is a method, which the linter cannot tell.
        // qmllint disable type
        onWidthChanged: if (strip.shownChip > -2) Qt.callLater(strip.placeShownChip)
        // qmllint enable type
    }

    // A mouse's wheel turns only up and down, which the sideways list leaves alone: while the
    // chips overflow, it scrolls them sideways too, and past either end the turn goes on to the
    // page. Clicks and hovering pass through to the chips.
    MouseArea {
        width: view.width
        height: view.height
        acceptedButtons: Qt.NoButton
        Accessible.ignored: true
        onWheel: (wheel) => {
            const turn = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 2
            const last = Math.max(view.originX, view.originX + view.contentWidth - view.width)
            const next = Math.max(view.originX, Math.min(view.contentX - turn, last))
            if (wheel.angleDelta.x !== 0 || turn === 0 || next === view.contentX) {
                wheel.accepted = false
                return
            }
            view.contentX = next
        }
    }

    Item {
        id: after
        width: 1
        height: 1
        activeFocusOnTab: view.count > 0 || view.headerItem !== null
        Accessible.ignored: true
        onActiveFocusChanged: if (activeFocus) strip.focusChip(view.count - 1, Qt.BacktabFocusReason)
    }

    RevealFocus { flickable: view }
    Connections {
        target: strip.Window.window
        function onActiveFocusItemChanged() {
            const at = strip.focusedIndex()
            if (at >= 0)
                view.currentIndex = at
        }
    }

    // Chips made while scrolling back are added after the others: put back in order, a screen
    // reader reads them as they are shown.
    TabOrder {
        id: tabOrder
        // In order again as each Tab reaches the window, whenever the rows were made or moved.
        rows: view.contentItem
        order: TabOrder.ByPlace
    }
    Timer {
        id: reorder
        interval: 0
        onTriggered: tabOrder.sortByPlace(view.contentItem)
    }
    // Once the strip rests, the chips kept for reuse are let go, so nothing unseen stays made.
    Timer {
        id: letGo
        interval: 300
        onTriggered: {
            view.reuseItems = false
            view.reuseItems = true
        }
    }
}
