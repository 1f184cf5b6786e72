import QtQuick
import QuillMark

// One link row of the DATA & MORE card: icon tile, title with an optional subtitle, an optional
// trailing text and a chevron. Activating it asks the home to open its section or page.
Pressable {
    id: row

    property string title
    property string subtitle
    property int icon: IconKind.None
    property string trailingText
    property bool showDivider: false
    property bool selected: false
    // Opens a section that shows beside the home, and stays pressed while it does; a row that
    // opens a page of its own is never pressed, a plain button.
    property bool showsSection: true

    implicitHeight: Math.max(72, texts.implicitHeight + 24)
    radius: 16
    bodyColor: selected ? Theme.accentSoft
                        : (hovered ? Qt.rgba(Theme.accentSoft.r, Theme.accentSoft.g, Theme.accentSoft.b,
                                             Theme.accentSoft.a * 0.6)
                                   : "transparent")
    Accessible.name: subtitle !== "" ? title + ", " + subtitle : title
    toggle: showsSection
    Accessible.selectable: true
    Accessible.selected: selected

    IconTile {
        objectName: "rowTile"
        x: 16
        y: (row.height - 44) / 2
        size: 44
        // Rounder than the tile's own 0.28 of its side (12 at 44 px).
        radius: 13
        kind: row.icon
    }
    Column {
        id: texts
        x: 74
        width: Math.max(0, trailing.x - 14 - x)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            width: texts.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.selected ? Theme.accentInk : Theme.ink
            font.pointSize: Theme.points(16)
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            visible: row.subtitle !== ""
            width: texts.width
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    Text {
        id: trailing
        objectName: "dataMoreTrailing"
        x: chevron.x - 14 - (visible ? width : -14)
        anchors.verticalCenter: parent.verticalCenter
        visible: row.trailingText !== ""
        text: row.trailingText
        textFormat: Text.PlainText
        color: Theme.faint
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Icon {
        id: chevron
        x: row.width - 18 - 16
        y: (row.height - 16) / 2
        kind: IconKind.ChevronRight
        size: 16
        color: Theme.muted
    }
    Rectangle {
        visible: row.showDivider
        x: 78
        y: row.height - 1
        width: Math.max(0, row.width - 78)
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
}
