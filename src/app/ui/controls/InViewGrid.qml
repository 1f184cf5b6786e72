import QtQuick
import QuillMark

// A long grid of equal cells inside a scrolling page, as InViewRows is a long list: it takes the
// height of all its rows in the page, but makes only the cells of the rows the page shows and
// 240 px either side, so a planner with hundreds of classes opens and scrolls like a small one.
Item {
    id: grid

    // The page's scrolling view that this grid lies in.
    required property Flickable flickable
    required property var model
    required property Component delegate
    required property real cellWidth
    required property real cellHeight

    readonly property int count: view.count

    // Where the page's visible area starts, from this grid's top (see InViewRows).
    readonly property real visibleTop: {
        flickable.contentY
        flickable.contentHeight
        flickable.height
        return grid.mapFromItem(flickable, 0, 0).y
    }

    // How far the page's visible area lies past this grid's top or bottom edge, 0 while they
    // meet. A grid below a long list is many screens away for most of the page's scroll: it
    // then makes only the cells within a screen of the visible area, its view shrunk towards
    // the near edge, rather than a screen and more of cells that every frame would carry along.
    readonly property real distance: Math.max(0, grid.visibleTop - grid.height,
                                              -grid.visibleTop - grid.flickable.height)
    readonly property real reach: Math.max(0, grid.flickable.height - grid.distance)

    implicitHeight: view.contentHeight

    GridView {
        id: view

        // Never past the grid's last row, though the grid may be laid taller than its cells
        // (Today's classes leave a row for "Add class"): the view would hold its rows to its
        // end and draw them lower than the page expects.
        readonly property real windowTop: Math.max(0, Math.min(grid.visibleTop,
                                                          Math.min(grid.height, contentHeight) - height))

        width: grid.width
        y: windowTop
        // While the grid's top is below the page's visible top, only the part in view (as in
        // InViewRows): a grid starting low on the page makes the rows that reach into view, not
        // a view's height of rows under the page's bottom edge.
        height: Math.max(0, Math.min(grid.height, grid.distance > 0
                                     ? Math.max(1, grid.reach)
                                     : Math.min(grid.flickable.height,
                                                Math.max(1, grid.visibleTop + grid.flickable.height))))
        contentY: originY + windowTop
        interactive: false
        // See InViewRows: the view's unseen highlight would glide after the current cell.
        highlightFollowsCurrentItem: false
        cellWidth: grid.cellWidth
        cellHeight: grid.cellHeight
        // The cells past the edges are made once the page's first frame is out.
        cacheBuffer: firstFrame.watching ? 0 : Math.min(240, Math.round(grid.reach))
        model: grid.model
        delegate: grid.delegate
        onContentYChanged: reorder.restart()
        onCountChanged: reorder.restart()
    }
    FrameWatch {
        id: firstFrame
        onFrameOut: firstFrame.watching = false
    }
    // Cells made while scrolling up go back in their order, so that Tab follows the grid.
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
}
