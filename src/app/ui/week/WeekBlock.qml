import QtQuick
import QuillMark

// A class meeting on the Week grid: the class's tint with its colour stripe, short name and start
// time, and a dot while it is the online class to join now. Choosing it opens its class card.
Pressable {
    id: block

    required property string meetingKey
    required property string shortName
    required property string time
    required property string caption
    required property int day
    required property real offset
    required property real span
    required property bool joinable
    required property int color

    property real columnWidth: 100

    signal openDetail(string meetingKey, int day)

    x: 40 + day * columnWidth + 2
    y: offset + 6
    width: columnWidth - 4
    height: span
    radius: 8
    bodyColor: Theme.classTint(block.color)
    Accessible.name: block.caption

    onActivated: block.openDetail(block.meetingKey, block.day)

    readonly property color ink: Theme.classInk(block.color)

    // The content is cut at the block's edge (a short meeting hides its time line); the fill is
    // not, so that its last, partly covered pixels stay. A week holds hundreds of blocks, so each
    // is kept to a few items.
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
