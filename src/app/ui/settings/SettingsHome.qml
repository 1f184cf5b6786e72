pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The settings list: the profile card (Account), the four section tiles, and the DATA & MORE
// card of link rows. Everything here ends in `openSection` with an id; the page decides what
// opens. In the two-pane page the tiles stand two by two and the shown section is highlighted.
Item {
    id: home

    required property signInState record
    property url photoSource
    property bool hasPhoto: false
    property bool wide: false
    // The section shown as selected (the open one in a wide window, none in a narrow one).
    property string selectedSection

    signal openSection(string id)

    function focusProfileCard() { profile.focusCard() }
    // The tile or row that opens section `id` takes the keyboard (the profile card for the
    // account and for what has neither).
    function focusSection(id) {
        for (let i = 0; i < tileRepeater.count; ++i) {
            const tile = tileRepeater.itemAt(i) as SectionTileCard
            if (tile !== null && home.tiles[i].id === id) {
                tile.focusCard()
                return
            }
        }
        const row = ({ data: dataRow, import: importRow })[id]
        if (row !== undefined) row.forceActiveFocus(Qt.TabFocusReason)
        else profile.focusCard()
    }

    // The tile or row of the selected section, which Tab leads into the section shown beside
    // the list (null when none is selected).
    readonly property Item selectedItem: {
        const id = home.selectedSection
        if (id === "account") return profile
        if (id === "data") return dataRow
        if (id === "import") return importRow
        for (let i = 0; i < tileRepeater.count; ++i) {
            if (home.tiles[i].id === id) return tileRepeater.itemAt(i)
        }
        return null
    }

    readonly property var tiles: [
        { id: "grades", title: "Grades & GPA", caption: record.gpaTileCaption,
          value: record.gpaTileValue, tint: Theme.accentWash, icon: IconKind.GraduationCap },
        { id: "semester", title: "Term & finals", caption: record.finalsTileCaption,
          value: record.finalsTileValue, tint: Theme.tintGreen, icon: IconKind.Calendar },
        { id: "appearance", title: "Appearance",
          caption: (record.dark ? "Dark" : "Light") + " · " + (record.accent ? "Ocean" : "Baby Pink"),
          value: "", tint: Theme.tintViolet, icon: IconKind.Palette },
        { id: "reminders", title: "Reminders", caption: record.remindersTileCaption,
          value: record.remindersTileValue, tint: Theme.tintAmber, icon: IconKind.Alarm }
    ]
    readonly property int columns: wide ? 2 : 4
    readonly property real tileWidth: (width - (columns - 1) * 16) / columns
    property real tileHeight: 150

    implicitHeight: column.implicitHeight

    function measureTiles() {
        let tallest = 150
        for (let i = 0; i < tileRepeater.count; ++i) {
            const item = tileRepeater.itemAt(i)
            if (item) tallest = Math.max(tallest, item.contentHeight)
        }
        tileHeight = tallest
    }

    Column {
        id: column
        width: home.width
        spacing: 16

        ProfileSummaryCard {
            id: profile
            width: home.width
            height: implicitHeight
            record: home.record
            photoSource: home.photoSource
            hasPhoto: home.hasPhoto
            wide: home.wide
            selected: home.selectedSection === "account"
            onActivated: home.openSection("account")
            onSetDates: home.openSection("semester")
        }
        Item {
            id: tileArea
            objectName: home.wide ? "sectionTileGrid" : "sectionTileRow"
            width: home.width
            height: Math.ceil(4 / home.columns) * (home.tileHeight + 16) - 16

            Repeater {
                id: tileRepeater
                // A count, not the records: a refreshed record updates the tiles in place, so
                // the one with the keyboard keeps it.
                model: 4
                delegate: SectionTileCard {
                    required property int index
                    entry: home.tiles[index]
                    x: (index % home.columns) * (home.tileWidth + 16)
                    y: Math.floor(index / home.columns) * (home.tileHeight + 16)
                    width: home.tileWidth
                    height: home.tileHeight
                    selected: home.selectedSection === entry.id
                    onActivated: home.openSection(entry.id)
                    onContentHeightChanged: home.measureTiles()
                    Component.onCompleted: home.measureTiles()
                }
            }
        }
        Item {
            width: 1
            height: 4
        }
        Text {
            x: 6
            text: "DATA & MORE"
            textFormat: Text.PlainText
            color: Theme.muted
            font.pointSize: Theme.points(12.5)
            font.weight: 700
            font.letterSpacing: 1.2
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            id: dataCard
            width: home.width
            height: Math.max(296, rows.implicitHeight + 8)

            DropShadow {
                target: dataSurface
                offsetY: 12
                blur: 32
                radius: 22
                color: Theme.hairline
            }
            Rectangle {
                id: dataSurface
                anchors.fill: parent
                radius: 22
                color: Theme.glass
                border.width: 1
                border.color: Theme.highlight
                Accessible.ignored: true
            }
            Column {
                id: rows
                x: 4
                y: 4
                width: dataCard.width - 8

                SettingsLinkRow {
                    id: dataRow
                    objectName: "dataRow"
                    width: rows.width
                    title: "Your data"
                    subtitle: "Backup & restore"
                    icon: IconKind.Inbox
                    showDivider: true
                    showsSection: true
                    selected: home.selectedSection === "data"
                    onActivated: home.openSection("data")
                }
                SettingsLinkRow {
                    id: importRow
                    objectName: "importRow"
                    width: rows.width
                    title: "Import from your school"
                    subtitle: "Calendar or schedule"
                    icon: IconKind.Download
                    showDivider: true
                    showsSection: true
                    selected: home.selectedSection === "import"
                    onActivated: home.openSection("import")
                }
                SettingsLinkRow {
                    objectName: "trashRow"
                    width: rows.width
                    title: "Recently Deleted"
                    subtitle: "Bring back what you removed"
                    icon: IconKind.Trash
                    showDivider: true
                    onActivated: home.openSection("trash")
                }
                SettingsLinkRow {
                    objectName: "aboutRow"
                    width: rows.width
                    title: "About & updates"
                    icon: IconKind.Info
                    trailingText: home.record.version
                    onActivated: home.openSection("about")
                }
            }
        }
    }
}
