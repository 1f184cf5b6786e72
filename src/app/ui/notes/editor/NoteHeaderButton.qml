import QtQuick
import QuillMark

// A round 44 px icon button of the note editor's header. Its tooltip (NoteHeaderTip) opens once
// the pointer has rested on it for 500 ms, 8 px below the pointer, and closes when the pointer
// leaves; it is made at the first hover, as the header's first frame shows none.
Pressable {
    id: button

    property int icon: IconKind.None
    property color iconColor: Theme.ink
    // The tooltip text; also what assistive technology reads.
    property string tooltip

    property bool tipMade: false

    implicitWidth: 44
    implicitHeight: Theme.controlHeight
    radius: Theme.radiusPill
    bodyColor: hovered ? Theme.track : "transparent"
    Accessible.name: tooltip

    onHoveredChanged: {
        if (hovered && !tipMade) {
            tipMade = true
            makePart("NoteHeaderTip.qml", button)
        }
    }

    // The icon shape itself rather than an Icon: no layout places it, and nothing it has is
    // shown to assistive technology.
    IconShape {
        x: 13
        y: 13
        width: 18
        height: 18
        kind: button.icon
        color: button.iconColor
    }
}
