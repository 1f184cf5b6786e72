import QtQuick
import QuillMark

// The pill with the number of open tasks on the Tasks entry.
Rectangle {
    id: badge

    property int count: 0
    property bool selected: false

    width: Math.max(number.implicitWidth + 14, 24)
    height: 22
    radius: 11
    color: selected ? Theme.accent : Theme.track

    Text {
        id: number
        anchors.centerIn: parent
        text: String(badge.count)
        color: badge.selected ? Theme.onAccent : Theme.muted
        font.pointSize: Theme.points(12.5)
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        // Hidden (no open tasks, narrow sidebar) the toolkit would still expose the number.
        Accessible.ignored: !visible
    }
}
