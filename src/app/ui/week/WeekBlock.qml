import QtQuick
import QuillMark

// A class meeting on the Week grid: the class's tint with its colour stripe, short name and start
// time, and a dot while it is the online class to join now. Choosing it opens its class card.
// A block wholly covered by a later one makes its label only while it has the keyboard, when it
// is drawn over the others: a crowded week holds a thousand blocks, most of them out of sight.
Pressable {
    id: block
    objectName: "weekBlock"

    required property string meetingKey
    required property string shortName
    required property string time
    required property string caption
    required property int day
    required property real offset
    required property real span
    required property bool joinable
    required property int color
    required property bool covered

    property real columnWidth: 100
    // Not wholly under a later block, or brought forward by the keyboard.
    readonly property bool inSight: !block.covered || block.activeFocus

    signal openDetail(string meetingKey, int day)

    x: 40 + day * columnWidth + 2
    y: offset + 6
    width: columnWidth - 4
    height: span
    z: activeFocus ? 1 : 0
    radius: 8
    // Out of sight, a covered block paints nothing: the dark theme's tints are translucent, and
    // a stack of them would pile up into one pale block.
    bodyColor: block.inSight ? Theme.classTint(block.color) : "transparent"
    Accessible.name: block.caption

    onActivated: block.openDetail(block.meetingKey, block.day)

    readonly property color ink: Theme.classInk(block.color)

    Loader {
        active: block.inSight
        sourceComponent: label
    }

    // The content is cut at the block's edge (a short meeting hides its time line); the fill is
    // not, so that its last, partly covered pixels stay. A week holds hundreds of blocks, so each
    // is kept to a few items. The component reads the block by its id, which qmllint does not
    // follow into a component.
    // qmllint disable unqualified
    Component {
        id: label

        Item {
            width: block.width
            height: block.height
            clip: true

            Rectangle {
                width: 3
                height: block.height
                color: Theme.classListColor(block.color)
                Accessible.ignored: true
            }
            Text {
                id: name
                objectName: "weekBlockName"
                x: 9
                y: 6
                width: block.width - 15 - (block.joinable ? 10 : 0)
                text: block.shortName
                elide: Text.ElideRight
                color: block.ink
                font.pixelSize: 12
                font.weight: 700
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle {
                visible: block.joinable
                x: block.width - 12
                y: 6 + (name.implicitHeight - 6) / 2
                width: 6
                height: 6
                radius: 3
                color: Theme.brandStrong
                Accessible.ignored: true
            }
            Text {
                x: 9
                y: 6 + name.implicitHeight + 2
                width: block.width - 15
                text: block.time
                color: block.ink
                font.pointSize: Theme.points(10.5)
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    // qmllint enable unqualified
}
