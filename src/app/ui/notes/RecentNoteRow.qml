import QtQuick
import QuillMark

// A recently edited note: its class's colour dot, the title over its class and day, a chevron.
Pressable {
    id: row

    required property string title
    required property string meta
    // -1 for a note of no class: the neutral dot.
    required property int colorIndex

    implicitHeight: Math.max(56, lines.implicitHeight + 16)
    radius: 14
    bodyColor: row.hovered ? Theme.track : "transparent"
    Accessible.name: RecordName.of("Open", title, "note")

    Rectangle {
        x: 14
        y: (row.height - 10) / 2
        width: 10
        height: 10
        radius: 5
        color: row.colorIndex < 0 ? Theme.lineStrong : Theme.classListColor(row.colorIndex)
        Accessible.ignored: true
    }
    Column {
        id: lines
        x: 38
        width: row.width - 38 - 44
        y: (row.height - height) / 2
        spacing: 2

        Text {
            objectName: "recentNoteTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.ink
            font.pixelSize: 15
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "recentNoteMeta"
            width: parent.width
            text: row.meta
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Icon {
        x: row.width - 14 - size
        y: (row.height - size) / 2
        kind: IconKind.ChevronRight
        size: 16
        color: Theme.muted
    }
}
