import QtQuick
import QuillMark

// One entry of the backup card: icon tile, title over subtitle, an optional count and a
// chevron; the whole row is one button.
Pressable {
    id: row

    required property string title
    required property string subtitle
    required property int iconKind
    property string count
    // A hairline under the row, from the texts' column to the right edge; the last row has none.
    property bool showDivider: false

    implicitHeight: Math.max(72, texts.implicitHeight + 16)
    radius: 16
    bodyColor: hovered ? Qt.rgba(Theme.accentSoft.r, Theme.accentSoft.g, Theme.accentSoft.b, Theme.accentSoft.a * 0.6) : "transparent"
    originHeight: height
    Accessible.name: row.title + ", " + row.subtitle
    Accessible.selectable: true
    Accessible.selected: false

    IconTile {
        objectName: "rowTile"
        x: 16
        size: 44
        anchors.verticalCenter: parent.verticalCenter
        kind: row.iconKind
    }
    Column {
        id: texts
        x: 16 + 44 + 14
        width: row.width - x - 18 - 16 - 14 - (countText.visible ? countText.implicitWidth + 14 : 0)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "rowTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: Theme.typeRowTitle
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Text {
        id: countText
        objectName: "rowCount"
        visible: row.count.length > 0
        anchors.right: chevron.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: row.count
        textFormat: Text.PlainText
        color: Theme.faint
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Rectangle {
        objectName: "rowDivider"
        visible: row.showDivider
        x: 78
        y: row.height - 1
        width: Math.max(0, row.width - 78)
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
    Icon {
        id: chevron
        objectName: "rowChevron"
        x: row.width - 18 - 16
        anchors.verticalCenter: parent.verticalCenter
        kind: IconKind.ChevronRight
        size: 16
        color: Theme.muted
    }
}
