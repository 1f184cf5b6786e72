import QtQuick
import QuillMark

// The frosted card of the Grades screens and the grading scale: the glass fill, a light border,
// corner radius 24 and a soft shadow 12 px below in the light appearance. The shadow draws the
// card too, one layer for both, and on a long card (every class of a big planner) only near the
// `viewport`, the page's scrolling view, when one is given.
Item {
    id: frame

    default property alias content: holder.data
    property Item viewport: null

    GlassCardShadow {
        target: card
        viewport: frame.viewport
    }
    Item {
        id: card
        width: frame.width
        height: frame.height
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
