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

    // The content is cut at the block's rounded edge (a short meeting hides its time line).
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            width: 3
            height: block.height
            color: block.color >= 0 && block.color < Theme.classColors.length
                   ? Theme.classColors[block.color] : "transparent"
            Accessible.ignored: true
        }
        Column {
            x: 9
            y: 6
            width: block.width - 15
            spacing: 2

            Item {
                width: parent.width
                height: name.implicitHeight
                Text {
                    id: name
                    width: parent.width - (block.joinable ? 10 : 0)
                    text: block.shortName
                    elide: Text.ElideRight
                    color: Theme.classInk(block.color)
                    font.pixelSize: 12
                    font.weight: 700
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    visible: block.joinable
                    x: parent.width - 6
                    y: (parent.height - 6) / 2
                    width: 6
                    height: 6
                    radius: 3
                    color: Theme.brandStrong
                    Accessible.ignored: true
                }
            }
            Text {
                width: parent.width
                text: block.time
                color: Theme.classInk(block.color)
                font.pointSize: Theme.points(10.5)
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
