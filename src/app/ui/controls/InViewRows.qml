import QtQuick
import QuillMark

// A long list inside a scrolling page. It takes the height of all its rows in the page, but
// makes only the rows the page shows and two wheel steps either side, so a planner with
// thousands of overdue tasks opens and scrolls like a small one. Its rows should be of one
// height: the list guesses the height of rows it has not made from those it has.
Item {
    id: rows

    // The page's scrolling view that this list lies in.
    required property Flickable flickable
    required property var model
    required property Component delegate
    // The gap between rows.
    property alias spacing: view.spacing
    // Rows leaving the view are kept and shown again with other rows rather than made anew, so
    // a long scroll makes almost nothing. Every row is a ReusedRow: kept, it hides and leaves the
    // view, so that neither Tab nor a screen reader finds it, and it names its place
    // (`required property int index`), by which the keyboard set aside with it finds its row
    // again rather than the neighbour the page's keeper would hand it to (KeptKeyboard). Once
    // the page rests, the kept rows are let go.

    readonly property int count: view.count

    // Where the page's visible area starts, from this list's top. Read again on every scroll
    // and whenever the page's content changes size, which is when this list can have moved.
    readonly property real visibleTop: {
        flickable.contentY
        flickable.contentHeight
        flickable.height
        return rows.mapFromItem(flickable, 0, 0).y
    }

    // Keeps the rows where they would be in one long column. Placing the view makes rows, which
    // can change the list's guessed length and the view's origin, and so where the view goes:
    // the list's length and the view's height and place are set again until they rest, which
    // bindings cannot do without looping (a view's new height moves it, which makes rows, which
    // changes the length its height is worked out from).
    property bool placing: false
    property bool moved: false
    function place() {
        if (rows.placing) {
            rows.moved = true
            return
        }
        rows.placing = true
        for (let tries = 0; tries < 4; ++tries) {
            rows.moved = false
            rows.implicitHeight = view.contentHeight
            // While the list's top is below the page's visible top, only the part in view: a
            // list starting low on the page makes the rows that reach into view, not a view's
            // height.
            view.height = Math.min(rows.height, rows.flickable.height,
                                   Math.max(1, rows.visibleTop + rows.flickable.height))
            const top = Math.max(0, Math.min(rows.visibleTop, rows.height - view.height))
            view.windowTop = top
            view.contentY = view.originY + top
            if (!rows.moved)
                break
        }
        rows.placing = false
    }
    onVisibleTopChanged: rows.place()
    onHeightChanged: rows.place()
    Component.onCompleted: rows.place()
    Connections {
        target: rows.flickable
        function onHeightChanged() { rows.place() }
    }

    ListView {
        id: view

        property real windowTop: 0

        width: rows.width
        y: windowTop
        onOriginYChanged: rows.place()
        onContentHeightChanged: rows.place()
        interactive: false
        // The view has a highlight of its own, unseen, that glides after the current row at
        // 400 px/s: as the rows are placed at start it moved for over a second, and each of its
        // steps drew the whole window again.
        highlightFollowsCurrentItem: false
        // Rows past the edges are made ahead while the page waits for its next frame, and the
        // rows that leave are reused, so a short way ahead is enough; every row made is carried
        // through each frame of the page's scroll.
        cacheBuffer: 240
        reuseItems: true
        model: rows.model
        delegate: rows.delegate
        onContentYChanged: {
            // The view moves itself when it learns its rows' heights.
            if (Math.abs(contentY - (originY + windowTop)) > 0.5)
                rows.place()
            reorder.restart()
            letGo.restart()
        }
        onCountChanged: reorder.restart()

        // The keyboard's row brought back after the page scrolled it away: the page is moved
        // just far enough to show it whole, and this list follows.
        function bringIndexInView(index) {
            rows.placing = true
            view.positionViewAtIndex(index, ListView.Contain)
            view.forceLayout()
            const row = view.itemAtIndex(index)
            rows.placing = false
            if (row !== null) {
                const page = rows.flickable
                const top = rows.mapToItem(page.contentItem, 0, row.y - view.originY).y
                let want = page.contentY
                if (top < want)
                    want = top
                else if (top + row.height > want + page.height)
                    want = top + row.height - page.height
                const highest = page.originY + page.contentHeight - page.height
                page.contentY = Math.max(page.originY, Math.min(want, highest))
            }
            rows.place()
            view.forceLayout()
        }
    }
    Timer {
        id: letGo
        interval: 300
        onTriggered: {
            view.reuseItems = false
            view.reuseItems = true
        }
    }
    // Rows made while scrolling up are added after the others, and a row shown again keeps its
    // old place among them: once the view has made its rows for the new place, they go back in
    // the order they are shown (by place, whatever the delegate's properties), so that Tab and
    // Shift+Tab go through them in list order.
    TabOrder {
        id: tabOrder
        // In order again as each Tab reaches the window, whenever the rows were made or moved.
        rows: view.contentItem
        order: TabOrder.ByPlace
        // Tab coming in at an end of the list the view does not hold: the page is brought to that
        // end, so that the key lands on the list's first or last row.
        onEdgeWanted: (end) => rows.bringEdgeInView(end)
    }
    function bringEdgeInView(end) {
        const top = rows.mapToItem(rows.flickable.contentItem, 0, 0).y
        const shown = rows.flickable.contentY
        const want = end ? Math.max(shown, top + rows.height - rows.flickable.height)
                         : Math.min(shown, top)
        const highest = rows.flickable.originY + rows.flickable.contentHeight - rows.flickable.height
        rows.flickable.contentY = Math.max(rows.flickable.originY, Math.min(want, highest))
    }
    Timer {
        id: reorder
        interval: 0
        onTriggered: tabOrder.sortByPlace(view.contentItem)
    }
}
