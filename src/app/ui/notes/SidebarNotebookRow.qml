import QtQuick
import QuillMark

// A row of the notes sidebar that chooses a notebook: "All notes", "Inbox" (an icon tile) or a
// class (its badge), the label over an optional count line. Selected rows take the accent tint.
Pressable {
    id: row

    required property string label
    // The line under the label; none when empty.
    property string countText
    property bool selected: false
    // An icon tile for the built-in rows; IconKind.None shows the class badge instead.
    property int iconKind: IconKind.None
    property string initials
    property int colorIndex: 0
    property string description

    implicitHeight: Math.max(58, texts.implicitHeight)
    radius: 16
    bodyColor: row.selected ? Theme.accentSoft : (row.hovered ? Theme.glassStrong : "transparent")
    Accessible.name: description
    toggle: true
    Accessible.selectable: true
    Accessible.selected: row.selected

    IconTile {
        visible: row.iconKind !== IconKind.None
        x: 10 + 6
        y: (row.height - size) / 2
        size: 36
        kind: row.iconKind
    }
    ClassBadge {
        visible: row.iconKind === IconKind.None
        x: 10
        y: (row.height - height) / 2
        size: 48
        text: row.initials
        colorIndex: row.colorIndex
    }
    Column {
        id: texts
        x: 70
        width: row.width - 80
        y: (row.height - height) / 2
        spacing: 2

        Text {
            width: parent.width
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.selected ? Theme.accentInk : Theme.ink
            font.pointSize: Theme.points(14.5)
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            visible: row.countText.length > 0
            width: parent.width
            text: row.countText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pointSize: Theme.points(12.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
