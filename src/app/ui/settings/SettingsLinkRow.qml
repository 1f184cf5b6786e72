import QtQuick
import QuillMark

// One link row of a settings card (the home's DATA & MORE rows, the backup card's entries): icon
// tile, bold title over an optional one-line subtitle, an optional trailing text (a version, a
// count) and a chevron; the whole row is one button that raises `activated`.
Pressable {
    id: row

    required property string title
    // Empty: the row has no second line, and its name is the title alone.
    property string subtitle
    required property int icon
    property string trailingText
    // A hairline under the row, from just past the texts' column to the right edge.
    property bool showDivider: false
    property bool selected: false
    // Opens a section that shows beside the settings home, and stays pressed while it does; a
    // row that opens a page or a dialog is never pressed, a plain button.
    property bool showsSection: false

    // No padding above or below: the row grows past 72 only when its texts need more.
    implicitHeight: Math.max(72, texts.implicitHeight)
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
        x: 16 + 44 + 14
        width: Math.max(0, (trailing.visible ? trailing.x : chevron.x) - 14 - x)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "rowTitle"
            width: texts.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.selected ? Theme.accentInk : Theme.ink
            font.pixelSize: Theme.typeRowTitle
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "rowSubtitle"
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
        objectName: "rowTrailing"
        x: chevron.x - 14 - width
        anchors.verticalCenter: parent.verticalCenter
        visible: row.trailingText !== ""
        text: row.trailingText
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.faint
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Icon {
        id: chevron
        objectName: "rowChevron"
        x: row.width - 18 - 16
        y: (row.height - 16) / 2
        kind: IconKind.ChevronRight
        size: 16
        color: Theme.muted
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
}
