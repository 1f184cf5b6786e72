import QtQuick
import QuillMark

// The thin line between two groups of the formatting toolbar.
Item {
    id: divider

    // Off at the start of a line, where it would divide nothing; its room stays, so that the
    // line's breaks do not move with it.
    property bool drawn: true

    implicitWidth: 9
    implicitHeight: 32
    Accessible.ignored: true

    Rectangle {
        visible: divider.drawn
        x: 4
        y: 7
        width: 1
        height: 18
        color: Theme.line
    }
}
