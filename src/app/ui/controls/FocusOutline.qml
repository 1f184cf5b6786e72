import QtQuick
import QuillMark

// The keyboard-focus ring, drawn inside the control's edge (so no clipping parent cuts it): a
// 2 px stroke against the surface around the control, then a 2 px gap stroke against its fill.
// Against any fill one of the two differs by 3:1 at least; callers set its radius.
Item {
    id: outline

    property real radius: 0
    property color color: Theme.focusRing
    property color gapColor: Theme.focusGap
    readonly property real strokeWidth: 2

    Accessible.ignored: true

    Rectangle {
        objectName: "focusRingStroke"
        anchors.fill: parent
        radius: outline.radius
        color: "transparent"
        border.width: outline.strokeWidth
        border.color: outline.color
    }
    Rectangle {
        objectName: "focusRingGap"
        anchors.fill: parent
        anchors.margins: outline.strokeWidth
        radius: Math.max(0, outline.radius - outline.strokeWidth)
        color: "transparent"
        border.width: outline.strokeWidth
        border.color: outline.gapColor
    }
}
