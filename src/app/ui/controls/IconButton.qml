import QtQuick
import QtQuick.Layouts
import QuillMark

// A round icon-only button (40 px by default) that explains itself with a tooltip (which waits
// for the pointer to rest on it).
Pressable {
    id: button

    property int icon: IconKind.None
    property real iconSize: 18
    property color ink: Theme.ink
    property color fill: "transparent"
    // Tooltip text; also the accessible label unless a description is given.
    property string tip
    property string description

    implicitWidth: 40
    implicitHeight: 40
    Layout.minimumWidth: implicitWidth
    Layout.maximumWidth: implicitWidth
    Layout.minimumHeight: implicitHeight
    Layout.maximumHeight: implicitHeight
    bodyColor: fill
    Accessible.name: description.length > 0 ? description : tip

    Icon {
        x: (button.width - size) / 2
        y: (button.height - size) / 2
        kind: button.icon
        size: button.iconSize
        color: button.ink
    }
    TooltipArea {
        objectName: "tooltipArea"
        anchors.fill: parent
        text: button.tip
        shown: button.hovered && button.tip.length > 0
        pointerX: button.pointerX
        pointerY: button.pointerY
    }
}
