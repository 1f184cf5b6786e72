import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The notes sidebar: the date over "Notes", the search field, one scrolling list (All notes,
// Inbox, a row per class notebook, DOCUMENTS over the notes of the chosen notebook, the archived
// classes) and the New note and Import a handout buttons. The notebooks and the notes are made
// only where the list shows them.
// The rows are delegates, made in a context of their own, so they read the sidebar by id.
// qmllint disable unqualified
Rectangle {
    id: sidebar

    required property string todayLabel
    required property string searchText
    // "*" all notes, "" the Inbox, else a class id.
    required property string filter
    required property int inboxCount
    required property var notebooks
    required property var noteRows
    required property var archivedClasses
    required property string openNoteId

    signal selectNotebook(string id)
    signal searchNotes(string text)
    signal showNote(string id)
    signal editClass(string id)
    signal newNote()
    signal importHandout()

    readonly property int noteCount: noteRows ? noteRows.count : 0
    readonly property int archivedCount: archivedClasses ? archivedClasses.count : 0
    // The rows leave 10 px on their right for the scroll bar.
    readonly property real rowWidth: 226 - 10

    function countText(count) {
        return count === 1 ? "1 note" : count + " notes"
    }

    color: Theme.glass
    border.width: 1
    border.color: Theme.highlight

    Column {
        id: head
        x: 16
        y: 34
        width: 226
        spacing: 12

        Column {
            width: parent.width

            Text {
                x: 4
                width: 222
                text: sidebar.todayLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.muted
                font.pixelSize: 14
                font.weight: 500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                x: 4
                width: 222
                text: "Notes"
                textFormat: Text.PlainText
                color: Theme.ink
                font.pixelSize: Theme.typePageTitle
                font.weight: 700
                font.letterSpacing: -0.68
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            width: 226
            height: 42

            TextField {
                objectName: "notesSearch"
                anchors.fill: parent
                leftInset: 38
                text: sidebar.searchText
                placeholderText: "Search every note"
                label: "Search every note"
                onEdited: (text) => sidebar.searchNotes(text)
            }
            Icon {
                x: 13
                y: 13
                kind: IconKind.Search
                size: 16
                color: Theme.muted
            }
        }
    }

    Flickable {
        id: list
        objectName: "notesSidebarList"
        x: 16
        y: head.y + head.height + 12
        width: 226
        height: Math.max(50, buttons.y - 12 - y)
        clip: true
        contentWidth: width
        contentHeight: rowsColumn.height
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar {}

        Column {
            id: rowsColumn
            width: sidebar.rowWidth
            spacing: 2

            SidebarNotebookRow {
                objectName: "allNotesRow"
                width: parent.width
                label: "All notes"
                description: "Show all notes"
                iconKind: IconKind.Book
                selected: sidebar.filter === "*"
                onActivated: sidebar.selectNotebook("*")
            }
            SidebarNotebookRow {
                objectName: "inboxRow"
                width: parent.width
                label: "Inbox"
                description: "Show Inbox notes"
                iconKind: IconKind.Inbox
                countText: sidebar.countText(sidebar.inboxCount)
                selected: sidebar.filter === ""
                onActivated: sidebar.selectNotebook("")
            }
            // Only the notebooks and notes the list shows are made: a planner of many classes
            // and notes would otherwise make every row before the page's first frame.
            InViewRows {
                width: sidebar.rowWidth
                visible: sidebar.notebooks !== null && sidebar.notebooks.count > 0
                flickable: list
                model: sidebar.notebooks
                spacing: 2

                delegate: SidebarNotebookRow {
                    id: notebookRow
                    // Its place in the list, by which the keyboard finds the row again once the wheel
                    // has set it aside (ReusedRow).
                    required property int index
                    ReusedRow {
                        id: notebookRowReuse
                        row: notebookRow
                    }
                    objectName: "sidebarNotebookRow"
                    // The row's key ("id" is no name for a QML property).
                    required property var record
                    required property string name
                    required property int noteCount
                    required property bool live
                    width: sidebar.rowWidth
                    label: name
                    initials: record.initials
                    colorIndex: record.colorIndex
                    description: RecordName.of("Show notes for", name, "this class")
                    countText: sidebar.countText(noteCount) + (live ? " · on now" : "")
                    selected: sidebar.filter === record.id
                    onActivated: sidebar.selectNotebook(record.id)
                }
            }
            // 14 px between the rows' own 2 px gaps.
            Item { width: 1; height: 14 }
            Text {
                x: 10
                width: parent.width - 10
                // Its words at the top, 4 px left free below them.
                height: implicitHeight + 4
                text: "DOCUMENTS"
                textFormat: Text.PlainText
                color: Theme.faint
                font.pointSize: Theme.points(11.5)
                font.weight: 700
                font.letterSpacing: 1.2
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "noNotesLine"
                visible: sidebar.noteCount === 0
                // As wide as the rows, its words 10 px in, like DOCUMENTS above it.
                width: parent.width
                text: sidebar.searchText.length > 0 ? "No notes match “" + sidebar.searchText + "”."
                                                     : "No notes here yet."
                // Its words 10 px in, and nothing above or below them: the cell is their height.
                leftPadding: 10
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
            InViewRows {
                width: sidebar.rowWidth
                visible: sidebar.noteCount > 0
                flickable: list
                model: sidebar.noteRows
                spacing: 2

                delegate: SidebarNoteRow {
                    id: noteRow
                    objectName: "sidebarNoteRow"
                    // Its place in the list, by which the keyboard finds the row again once a
                    // scroll has set it aside (KeptKeyboard).
                    required property int index
                    // The row's key ("id" is no name for a QML property).
                    required property var record
                    // A row kept for reuse is hidden until it is shown again.
                    ReusedRow {
                        id: noteRowReuse
                        row: noteRow
                    }
                    width: sidebar.rowWidth
                    open: record.id === sidebar.openNoteId
                    onActivated: sidebar.showNote(record.id)
                }
            }
            Text {
                objectName: "archivedHeading"
                visible: sidebar.archivedCount > 0
                width: parent.width
                text: "Archived classes"
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: 12
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
            Repeater {
                model: sidebar.archivedClasses

                ArchivedClassRow {
                    objectName: "archivedClassRow"
                    // The row's key ("id" is no name for a QML property).
                    required property var record
                    width: sidebar.rowWidth
                    onActivated: sidebar.editClass(record.id)
                }
            }
        }
    }
    // Tabbing onto a row below the list's edge brings it into view.
    RevealFocus { flickable: list }

    Column {
        id: buttons
        x: 16
        y: sidebar.height - 16 - height
        spacing: 12

        SidebarActionButton {
            objectName: "sidebarNewNote"
            height: Theme.controlHeight
            width: implicitWidth
            text: "New note"
            icon: IconKind.Pencil
            primary: true
            onActivated: sidebar.newNote()
        }
        SidebarActionButton {
            objectName: "importHandout"
            height: 40
            width: implicitWidth
            text: "Import a handout"
            icon: IconKind.Download
            fontSize: 14
            onActivated: sidebar.importHandout()
        }
    }
}
