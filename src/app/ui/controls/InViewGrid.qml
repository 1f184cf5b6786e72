import QtQuick
import QuillMark

// A long grid of equal cells inside a scrolling page, as InViewRows is a long list: it takes the
// height of all its rows in the page, but makes only the cells of the rows the page shows and a
// screen either side, so a planner with hundreds of classes opens like a small one.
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

    implicitHeight: view.contentHeight

    GridView {
        id: view

        readonly property real windowTop: Math.max(0, Math.min(grid.visibleTop,
                                                          grid.height - height))

        width: grid.width
        y: windowTop
        height: Math.max(0, Math.min(grid.height, grid.flickable.height))
        contentY: originY + windowTop
        interactive: false
        cellWidth: grid.cellWidth
        cellHeight: grid.cellHeight
        cacheBuffer: Math.max(0, Math.round(grid.flickable.height))
        model: grid.model
        delegate: grid.delegate
        onContentYChanged: reorder.restart()
        onCountChanged: reorder.restart()
    }
    // Cells made while scrolling up go back in their order, so that Tab follows the grid.
    TabOrder { id: tabOrder }
    Timer {
        id: reorder
        interval: 0
        onTriggered: tabOrder.sortByIndex(view.contentItem)
    }
}
