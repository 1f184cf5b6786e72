import QtQuick
import QtQuick.Layouts
import QuillMark

// A round 44 px icon button of the note editor's header. Its tooltip opens once the pointer has
// rested on it for 500 ms, 8 px below the pointer, and closes when the pointer leaves.
Pressable {
    id: button

    property int icon: IconKind.None
    property color iconColor: Theme.ink
    // The tooltip text; also what assistive technology reads.
    property string tooltip

    property bool tipShown: false
    property real tipX: 0
    property real tipY: 0

    implicitWidth: Theme.controlHeight
    implicitHeight: Theme.controlHeight
    Layout.preferredWidth: Theme.controlHeight
    Layout.minimumWidth: 44
    Layout.maximumWidth: 44
    Layout.preferredHeight: Theme.controlHeight
    Layout.alignment: Qt.AlignTop
    radius: Theme.radiusPill
    bodyColor: hovered ? Theme.track : "transparent"
    Accessible.name: tooltip

    // Every move before the tooltip shows starts the wait again.
    onPointerXChanged: if (hovered && !tipShown) rest.restart()
    onPointerYChanged: if (hovered && !tipShown) rest.restart()
    onHoveredChanged: {
        if (hovered) {
            rest.restart()
        } else {
            rest.stop()
            tipShown = false
        }
    }

    Timer {
        id: rest
        interval: 500
        onTriggered: {
            button.tipX = button.pointerX
            button.tipY = button.pointerY
            button.tipShown = true
        }
    }
    Icon {
        x: 13
        y: 13
        kind: button.icon
        size: 18
        color: button.iconColor
    }
    TooltipArea {
        anchors.fill: parent
        text: button.tooltip
        shown: button.tipShown
        pointerX: button.tipX
        pointerY: button.tipY
    }
}
