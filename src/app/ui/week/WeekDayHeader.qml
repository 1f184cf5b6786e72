import QtQuick
import QuillMark

// One weekday over the grid: "MON" over the day of the month, today's in a filled circle.
Item {
    id: header

    required property string name
    required property string day
    required property bool today

    implicitWidth: Math.max(28, weekday.implicitWidth)
    implicitHeight: weekday.implicitHeight + 4 + 28
    Accessible.role: Accessible.StaticText
    Accessible.name: header.name + " " + header.day + (header.today ? ", today" : "")

    Text {
        id: weekday
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        text: header.name
        color: header.today ? Theme.accentInk : Theme.faint
        font.pointSize: Theme.points(11.5)
        font.weight: 700
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        x: Math.max(header.width - 28, 0) / 2
        y: weekday.implicitHeight + 4
        width: 28
        height: 28
        radius: 14
        color: header.today ? Theme.brandStrong : "transparent"
        Accessible.ignored: true

        Text {
            anchors.centerIn: parent
            text: header.day
            color: header.today ? Theme.white : Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
