import QtQuick
import QuillMark

// A note of the chosen notebook in the notes sidebar: its title over its class and day. The open
// note's row takes the accent tint.
Pressable {
    id: row

    required property string title
    required property string meta
    property bool open: false

    implicitHeight: Math.max(58, lines.implicitHeight + 20)
    radius: 14
    ringRadius: 12
    bodyColor: row.open ? Theme.accentSoft : (row.hovered ? Theme.glassStrong : "transparent")
    Accessible.name: RecordName.of("Open", title, "note")
    toggle: true
    Accessible.selectable: true
    Accessible.selected: row.open

    Column {
        id: lines
        x: 10
        width: row.width - 20
        y: (row.height - height) / 2
        spacing: 2

        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.ink
            font.pointSize: Theme.points(14.5)
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: row.meta
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pointSize: Theme.points(12.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
