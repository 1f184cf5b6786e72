import QtQuick
import QuillMark

// A class meeting on the Week grid; choosing it opens the class card for that day.
PressButton {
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

    x: day * columnWidth + 2
    y: offset
    width: columnWidth - 4
    height: span
    outlineRadius: 8
    Accessible.name: block.caption

    onActivated: block.openDetail(block.meetingKey, block.day)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.classTints[Math.max(0, Math.min(block.color, Theme.classTints.length - 1))]
        border.width: block.joinable ? 2 : 0
        border.color: Theme.accentInk
    }
    Column {
        x: 8
        y: 4
        width: parent.width - 16
        Text {
            width: parent.width
            text: block.shortName
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: 13
            font.weight: 700
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: block.span > 40
            text: block.time
            color: Theme.muted
            font.pixelSize: 12
            textFormat: Text.PlainText
        }
    }
}
