pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// All notebooks: the card of the class on now or up next, RECENTLY EDITED, then ALL NOTEBOOKS
// with the layout switch over the notebooks as covers, or as cards followed by the quick notes.
// Cards stand in at least two columns, a further one for every 216 px of width.
Item {
    id: grid

    required property var notebooks
    required property notesHome home
    required property bool widgetsLayout

    signal selectNotebook(string id)
    signal showNote(string id)
    signal takeTodaysNote(string classId, bool onNow)
    signal layoutChanged(bool widgets)

    readonly property int notebookCount: notebooks ? notebooks.count : 0
    readonly property int quickCount: home.inbox ? home.inbox.count : 0
    readonly property int recentCount: home.recent ? home.recent.count : 0
    readonly property real innerWidth: Math.max(0, width - 64)
    readonly property int columns: Math.max(2, Math.floor((width - 48) / 216))
    readonly property real cardWidth: (innerWidth - 16 * (columns - 1)) / columns

    function cellX(index) { return (index % grid.columns) * (grid.cardWidth + 16) }
    function cellY(index, pitch) { return Math.floor(index / grid.columns) * pitch }
    function rows(count) { return Math.ceil(count / grid.columns) }

    Flickable {
        id: scroller
        objectName: "notebooksGrid"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar {}

        Column {
            id: column
            x: 32
            y: 32
            width: grid.innerWidth
            spacing: 16

            NotebookClassCard {
                objectName: "notebookClassCard"
                visible: grid.home.hasClass
                width: parent.width
                home: grid.home
                onSelectNotebook: (id) => grid.selectNotebook(id)
                onTakeTodaysNote: (classId, onNow) => grid.takeTodaysNote(classId, onNow)
            }
            Column {
                objectName: "recentlyEdited"
                visible: grid.recentCount > 0
                width: parent.width
                topPadding: 8
                spacing: 6

                GridCaption {
                    text: "RECENTLY EDITED"
                    Accessible.ignored: !parent.visible
                }
                Item {
                    width: parent.width
                    height: recentRows.height + 12

                    DropShadow {
                        target: panel
                        offsetY: 12
                        blur: 32
                        radius: 22
                        color: Theme.dark ? "transparent" : Theme.hairline
                    }
                    Rectangle {
                        id: panel
                        anchors.fill: parent
                        radius: 22
                        color: Theme.glass
                        border.width: 1
                        border.color: Theme.highlight
                    }
                    Column {
                        id: recentRows
                        x: 6
                        y: 6
                        width: parent.width - 12

                        Repeater {
                            model: grid.home.recent

                            RecentNoteRow {
                                objectName: "recentNoteRow"
                                // The row's key ("id" is no name for a QML property).
                                required property var record
                                width: recentRows.width
                                onActivated: grid.showNote(record.id)
                            }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: 52

                GridCaption {
                    y: 8 + (44 - height) / 2
                    width: parent.width - 232
                    text: "ALL NOTEBOOKS"
                }
                ViewModeSwitch {
                    objectName: "notesLayoutSwitch"
                    x: parent.width - width
                    y: 8
                    label: "Notes layout"
                    otherLabel: "Covers"
                    otherIcon: IconKind.Book
                    widgetsSelected: grid.widgetsLayout
                    onChosen: (widgets) => grid.layoutChanged(widgets)
                }
            }
            // Only the covers the page shows are made. Each cell holds a cover and the gap after
            // it, so the grid reaches one gap (and a pixel, against rounding) past the column.
            InViewGrid {
                objectName: "notebookCovers"
                visible: !grid.widgetsLayout
                width: grid.innerWidth + 16 + 1
                height: visible ? grid.rows(grid.notebookCount) * 184 - 16 : 0
                flickable: scroller
                model: grid.widgetsLayout ? null : grid.notebooks
                cellWidth: grid.cardWidth + 16
                cellHeight: 184
                delegate: NotebookCoverTile {
                    objectName: "coverTile"
                    // The row's key ("id" is no name for a QML property).
                    required property var record
                    width: grid.cardWidth
                    height: 168
                    onActivated: grid.selectNotebook(record.id)
                }
            }
            Item {
                objectName: "notebookWidgets"
                visible: grid.widgetsLayout
                width: parent.width
                height: visible ? grid.rows(grid.notebookCount + grid.quickCount) * 190 - 16 : 0

                Repeater {
                    model: grid.widgetsLayout ? grid.notebooks : null

                    NotebookCard {
                        objectName: "notebookCard"
                        required property int index
                        // The row's key ("id" is no name for a QML property).
                        required property var record
                        x: grid.cellX(index)
                        y: grid.cellY(index, 190)
                        width: grid.cardWidth
                        height: 174
                        onActivated: grid.selectNotebook(record.id)
                    }
                }
                Repeater {
                    model: grid.widgetsLayout ? grid.home.inbox : null

                    QuickNoteCard {
                        objectName: "quickNoteCard"
                        required property int index
                        // The row's key ("id" is no name for a QML property).
                        required property var record
                        x: grid.cellX(grid.notebookCount + index)
                        y: grid.cellY(grid.notebookCount + index, 190)
                        width: grid.cardWidth
                        height: 174
                        onActivated: grid.showNote(record.id)
                    }
                }
            }
        }
    }
    RevealFocus { flickable: scroller }
}
