import QtQuick
import QuillMark

// The thin line between two groups of the formatting toolbar.
Item {
    implicitWidth: 9
    implicitHeight: 32
    Accessible.ignored: true

    Rectangle {
        x: 4
        y: 7
        width: 1
        height: 18
        color: Theme.line
    }
}
