import QtQuick
import QuillMark

// A round 32 px chevron button of the week strip, explained by its tooltip.
Pressable {
    id: button

    property int icon: IconKind.ChevronLeft
    property string tip

    implicitWidth: 32
    implicitHeight: 32
    radius: 16
    bodyColor: hovered ? Theme.track : "transparent"
    Accessible.name: tip

    Icon {
        x: 9
        y: 9
        kind: button.icon
        size: 14
        color: Theme.muted
    }
    TooltipArea {
        anchors.fill: parent
        text: button.tip
        shown: button.hovered && dwell.done
        pointerX: button.pointerX
        pointerY: button.pointerY
    }
    // The tooltip waits until the pointer has rested for half a second.
    Timer {
        id: dwell
        property bool done: false
        interval: 500
        running: button.hovered && !done
        onTriggered: done = true
    }
    onHoveredChanged: if (!hovered) dwell.done = false
}
