import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Layouts
import QuillMark

// One notebook (a class, or the Inbox) on a sheet in the class's tint: the header with its badge,
// title, NOW while the class is on and the edit button, the notes as a lazy list, the strip that
// starts a note and, with no notes, a line saying why. The sheet is as tall as all of that (at
// least 420 px) and the page scrolls it whole, 32 px of page around it; the list makes the
// header and the strip in a context of its own, so they read the view by id.
// qmllint disable unqualified
Item {
    id: view

    required property notebookHeader header
    required property string searchText
    required property var notes

    signal editClass(string id)
    // The page turns this into today's note of the class, or a new Inbox note.
    signal startNote()
    signal showNote(string id)

    readonly property int noteCount: notes ? notes.count : 0
    readonly property bool onNow: header.live
    readonly property real innerWidth: sheet.width - 48
    // Where the sheet's content begins: 32 px of page and 24 px of the sheet's padding.
    readonly property real inset: 32 + 24

    ListView {
        id: list
        objectName: "notebookNotes"
        anchors.fill: parent
        // The sheet's 32 px from the page and 24 px of padding; a short notebook's sheet
        // still reaches 420 px, so the room below its strip counts too.
        topMargin: view.inset
        bottomMargin: view.inset + Math.max(0, 420 - (sheet.lower - sheet.upper))
        clip: true
        spacing: 12
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar {}
        model: view.notes
        header: sheetHead
        footer: sheetFoot
        // Behind the header, the rows and the strip, and scrolled with them.
        Rectangle {
            id: sheet
            objectName: "notebookSheet"
            parent: list.contentItem
            z: -1
            x: 32
            y: upper
            width: Math.max(0, view.width - 64)
            height: Math.max(420, lower - upper)

            readonly property real upper: (list.headerItem ? list.headerItem.y : 0) - 24
            readonly property real lower: list.footerItem ? list.footerItem.y + list.footerItem.height + 24 : upper
            radius: Theme.radiusCard
            // Reads the appearance so that the tint follows it.
            color: Theme.classTint(view.header.colorIndex, Theme.dark)
            border.width: Theme.dark ? 1 : 0
            border.color: Theme.highlight
        }
        onCountChanged: {
            reorder.restart()
            letGo.restart()
        }
        onContentYChanged: {
            reorder.restart()
            letGo.restart()
        }

        // A row kept for reuse still holds its old note (maybe of another notebook): it
        // stays hidden, from Tab and the screen reader too, until it shows a note again,
        // and once the list rests or changes the kept rows are let go.
        delegate: NotebookNoteRow {
            id: noteRow
            objectName: "notebookNoteRow"
            required property int index
            // The row's key ("id" is no name for a QML property).
            required property var record
            ReusedRow {
                id: noteRowReuse
                row: noteRow
            }
            x: view.inset
            width: view.innerWidth
            onActivated: view.showNote(record.id)
        }
        onModelChanged: letGo.restart()
    }
    Timer {
        id: letGo
        objectName: "notebookLetGo"
        interval: 300
        onTriggered: {
            list.reuseItems = false
            list.reuseItems = true
        }
    }
    RevealFocus { flickable: list }
    // The list makes its footer before its rows and rows made while scrolling after the
    // others, and Tab follows that order: put back header, rows, then the new-note strip.
    TabOrder {
        id: tabOrder
        // In order again as each Tab reaches the window, whenever the rows were made or moved.
        rows: list.contentItem
        order: TabOrder.ByIndex
    }
    Timer {
        id: reorder
        interval: 0
        onTriggered: tabOrder.sortByIndex(list.contentItem)
    }

    Component {
        id: sheetHead

        Item {
            readonly property int index: -1
            x: view.inset
            width: view.innerWidth
            height: headRow.height + 6 + 12

            RowLayout {
                id: headRow
                width: parent.width
                spacing: 18

                ClassBadge {
                    Layout.alignment: Qt.AlignVCenter
                    size: 72
                    text: view.header.initials
                    colorIndex: view.header.colorIndex
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 3

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        // Always free to narrow, so a long name is elided before it pushes
                        // the NOW badge out; while the class is on it grows no wider than the
                        // name, and the spacer takes the rest.
                        Text {
                            objectName: "notebookTitle"
                            Layout.fillWidth: true
                            Layout.minimumWidth: 0
                            Layout.preferredWidth: Math.ceil(implicitWidth)
                            Layout.maximumWidth: view.onNow ? Math.ceil(implicitWidth)
                                                            : Number.POSITIVE_INFINITY
                            text: view.header.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.ink
                            font.pixelSize: Theme.typeTitleLarge
                            font.weight: 700
                            font.letterSpacing: -0.5
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        NowBadge {
                            objectName: "notebookNowBadge"
                            visible: view.onNow
                            Layout.alignment: Qt.AlignVCenter
                        }
                        Item {
                            visible: view.onNow
                            Layout.fillWidth: true
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: view.header.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.muted
                        font.pixelSize: Theme.typeBody
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                IconButton {
                    objectName: "editClassButton"
                    visible: view.header.id.length > 0
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.controlHeight
                    implicitHeight: Theme.controlHeight
                    icon: IconKind.Pencil
                    fill: hovered ? Theme.track : Theme.card
                    tip: RecordName.of("Edit", view.header.name, "class")
                    Accessible.ignored: !visible
                    onActivated: view.editClass(view.header.id)
                }
            }
        }
    }
    Component {
        id: sheetFoot

        Column {
            // After every row, whatever their number.
            readonly property int index: 2147483647
            x: view.inset
            width: view.innerWidth
            topPadding: view.noteCount > 0 ? 12 : 0
            spacing: 12

            Pressable {
                objectName: "newNoteStrip"
                width: parent.width
                height: 58
                radius: 18
                // The card's own fill at 60 % while hovered.
                bodyColor: hovered ? Qt.rgba(Theme.card.r, Theme.card.g, Theme.card.b, 0.6) : "transparent"
                borderColor: Theme.classNeutral
                borderWidth: 1.5
                Accessible.name: view.onNow ? "Take today's note, class is on"
                                            : RecordName.of("New note in", view.header.name, "this class")
                onActivated: view.startNote()

                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        kind: view.onNow ? IconKind.Pencil : IconKind.Plus
                        size: 18
                        color: Theme.ink
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.onNow ? "Take today's note, class is on" : "New note"
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font.pixelSize: 16
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            Text {
                objectName: "notebookEmptyText"
                visible: view.noteCount === 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: view.searchText.length > 0
                      ? "No notes here match “" + view.searchText + "”."
                      : "No notes yet. Start one for today's lecture or a new topic, the date fills itself in."
                textFormat: Text.PlainText
                color: Theme.muted
                font.pointSize: Theme.points(14.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
}
