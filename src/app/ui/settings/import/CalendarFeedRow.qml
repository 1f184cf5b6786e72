import QtQuick
import QuillMark

// One saved calendar feed: its name, when it was last refreshed, "Refresh" and "Remove".
Rectangle {
    id: row

    required property savedFeedRow record

    signal refresh(string id)
    signal remove(string id)

    implicitHeight: Math.max(texts.implicitHeight, 34) + 24
    radius: 14
    color: Theme.inset

    Column {
        id: texts
        x: 12
        y: 12
        width: refreshButton.x - 10 - x

        Text {
            width: parent.width
            text: row.record.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: row.record.lastSynced
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.faint
            font.pointSize: Theme.points(12.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    PushButton {
        id: refreshButton
        objectName: "refreshFeed"
        x: removeButton.x - 10 - width
        y: 12
        height: 34
        labelSize: Theme.typeLabel
        fill: Theme.accentSoft
        ink: Theme.accentInk
        text: "Refresh"
        description: RecordName.of("Refresh", row.record.label, "feed")
        onActivated: row.refresh(row.record.id)
    }
    PushButton {
        id: removeButton
        objectName: "removeFeed"
        destructive: true
        x: row.width - 12 - width
        y: 12
        height: 34
        labelSize: Theme.typeLabel
        fill: Theme.accentSoft
        ink: Theme.accentInk
        text: "Remove"
        description: RecordName.of("Remove", row.record.label, "feed")
        onActivated: row.remove(row.record.id)
    }
}
