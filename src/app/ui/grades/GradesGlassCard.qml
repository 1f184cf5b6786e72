import QtQuick
import QuillMark

// The frosted card of the Grades screens and the grading scale: the glass fill, a light border,
// corner radius 24 and a soft shadow 12 px below in the light appearance.
Item {
    id: frame

    default property alias content: holder.data

    DropShadow {
        target: card
        offsetY: 12
        blur: 32
        radius: 24
        color: Theme.hairline
    }
    Rectangle {
        id: card
        width: frame.width
        height: frame.height
        radius: 24
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
        Accessible.ignored: true
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
