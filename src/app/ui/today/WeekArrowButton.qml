import QtQuick
import QuillMark

// A round 32 px chevron button of the week strip, explained by its tooltip.
IconButton {
    implicitWidth: 32
    implicitHeight: 32
    iconSize: 14
    ink: Theme.muted
    fill: hovered ? Theme.track : "transparent"
}
