pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// Recently Deleted: what was deleted in the last 30 days, each to restore or delete for good,
// and "Delete all now". Every delete asks twice; one key says which one waits ("*" for
// "Delete all now"), so arming one disarms any other. Only the rows the page shows are made: a
// term's worth of deletions opens at once.
Item {
    id: page

    readonly property recentlyDeleted deleted: MainWindow.recentlyDeleted
    readonly property int rowCount: rowsList.count
    property string confirmKey: ""
    readonly property real columnWidth: Math.max(0, scroller.width - 96)

    RevealFocus { flickable: scroller }

    // The title of the row listed under `key`, or null when none is.
    function listedTitle(key) {
        const rows = page.deleted.rows
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.get(i)
            if (row.key === key) return row.title
        }
        return null
    }
    // Restores the row and, once it has left the list (brought back), says so: the row goes and
    // the keyboard moves away, which tells nothing of what happened.
    function restore(key) {
        const title = page.listedTitle(key)
        MainWindow.restoreDeleted(key)
        if (title !== null && page.listedTitle(key) === null)
            restored.say(RecordName.of("Restored", title, key.split(":")[0]))
    }
    Announcement {
        id: restored
    }
    // The button pressed goes with its row: told gone as it goes, so that a screen reader, which
    // asks the control it leaves where it was, presents the row the keyboard lands on.
    function leaving() {
        GoneControls.tellWhenGone(page.Window.activeFocusItem)
    }

    Flickable {
        id: scroller
        objectName: "recentlyDeletedScroller"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 96)

        QQC.ScrollBar.vertical: QQC.ScrollBar {}

        Column {
            id: column
            x: 48
            y: 48
            width: page.columnWidth
            spacing: 14

            Item {
                width: column.width
                height: Math.max(title.implicitHeight, deleteAll.visible ? 44 : 0)

                Text {
                    id: title
                    width: parent.width - (deleteAll.visible ? deleteAll.width + 12 : 0)
                    text: "Recently Deleted"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.ink
                    font.pixelSize: Theme.typePageTitle
                    font.weight: 700
                    font.letterSpacing: -0.68
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PushButton {
                    id: deleteAll
                    objectName: "deleteAllButton"
                    destructive: true
                    Accessible.ignored: !visible
                    visible: page.rowCount > 0
                    x: parent.width - width
                    height: Theme.controlHeight
                    readonly property bool armed: page.confirmKey === "*"
                    text: armed ? "Delete everything for good?" : "Delete all now"
                    icon: IconKind.Trash
                    fill: armed ? Theme.dangerSoft : Theme.card
                    ink: armed ? Theme.dangerInk : Theme.ink
                    borderColor: Theme.line
                    borderWidth: armed ? 0 : 1
                    onActivated: {
                        if (armed) {
                            page.confirmKey = ""
                            MainWindow.emptyRecentlyDeleted()
                        } else {
                            page.confirmKey = "*"
                        }
                    }
                }
            }
            // What the last action did that the list cannot show (a class it kept), told once
            // as it appears.
            Text {
                id: outcome
                objectName: "recentlyDeletedNotice"
                visible: text.length > 0
                width: column.width
                text: page.deleted.notice
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.ink
                font.pixelSize: Theme.typeBody
                font.weight: 600
                // Read through its announcement.
                Accessible.ignored: true

                Announcement {
                    message: page.deleted.notice
                    occasion: page.deleted.noticeCount
                }
            }
            Text {
                objectName: "recentlyDeletedIntro"
                visible: page.rowCount > 0
                width: column.width
                text: "Deleted items stay here for 30 days, then they're gone for good. Restoring a "
                      + "class brings back the tasks deleted with it."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.muted
                font.pixelSize: Theme.typeBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
            Repeater {
                model: page.rowCount === 0 ? 1 : 0
                delegate: Item {
                    objectName: "nothingDeleted"
                    width: column.width
                    height: Math.max(emptyColumn.implicitHeight + 96,
                                     scroller.height - 96 - 14 - title.implicitHeight
                                     - (outcome.visible ? outcome.height + 14 : 0))

                    DropShadow {
                        target: emptyFace
                        offsetY: 12
                        blur: 32
                        radius: Theme.radiusCard
                        color: Theme.hairline
                    }
                    Rectangle {
                        id: emptyFace
                        anchors.fill: parent
                        radius: Theme.radiusCard
                        color: Theme.glass
                        border.width: 1
                        border.color: Theme.highlight
                        Accessible.ignored: true
                    }
                    KeyFocusOutline {
                        anchors.fill: emptyFace
                        radius: Theme.radiusCard
                        control: nothingDeleted
                    }
                    Column {
                        id: emptyColumn
                        x: 48
                        width: parent.width - 96
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10

                        IconTile {
                            anchors.horizontalCenter: parent.horizontalCenter
                            size: 56
                            kind: IconKind.Trash
                            tileColor: Theme.track
                            iconColor: Theme.muted
                        }
                        // A Tab stop that acts on nothing: the keyboard lands here once the
                        // last row has left.
                        Text {
                            id: nothingDeleted
                            objectName: "nothingDeletedLine"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Nothing deleted"
                            textFormat: Text.PlainText
                            color: Theme.ink
                            font.pixelSize: Theme.typeCardTitle
                            font.weight: 700
                            activeFocusOnTab: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Anything you delete waits here for 30 days, so an accidental "
                                  + "click is never the end of it."
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Theme.muted
                            font.pixelSize: Theme.typeBody
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            InViewRows {
                id: rowsList
                width: column.width
                spacing: 14
                flickable: scroller
                model: page.deleted.rows
                delegate: RecentlyDeletedRow {
                    id: trashRow
                    // Its place in the list, by which the keyboard finds the row again once the wheel
                    // has set it aside (ReusedRow).
                    required property int index
                    ReusedRow {
                        id: trashRowReuse
                        row: trashRow
                    }
                    objectName: "trashRow"
                    width: column.width
                    confirmKey: page.confirmKey
                    onArm: (key) => page.confirmKey = key
                    onRestore: (key) => {
                        page.confirmKey = ""
                        page.leaving()
                        page.restore(key)
                    }
                    onDeleteForGood: (key) => {
                        page.confirmKey = ""
                        page.leaving()
                        MainWindow.deleteForever(key)
                    }
                }
            }
        }
    }
}
