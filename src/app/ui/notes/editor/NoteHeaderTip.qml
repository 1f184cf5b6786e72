import QtQuick
import QuillMark

// The tooltip of a note header button, made at the button's first hover: it opens once the
// pointer has rested on the button for 500 ms, 8 px below the pointer, and closes when the
// pointer leaves.
TooltipArea {
    id: tip

    required property NoteHeaderButton control

    anchors.fill: parent
    text: tip.control.tooltip
    delay: 0

    function rest() {
        if (tip.control.hovered && !tip.shown)
            wait.restart()
    }

    // Every move before the tooltip shows starts the wait again.
    Connections {
        target: tip.control
        function onPointerXChanged() { tip.rest() }
        function onPointerYChanged() { tip.rest() }
        function onHoveredChanged() {
            if (tip.control.hovered) {
                wait.restart()
            } else {
                wait.stop()
                tip.shown = false
            }
        }
    }
    Timer {
        id: wait
        interval: 500
        onTriggered: {
            tip.pointerX = tip.control.pointerX
            tip.pointerY = tip.control.pointerY
            tip.shown = true
        }
    }
    // Made by the hover that starts the first wait.
    Component.onCompleted: tip.rest()
}
