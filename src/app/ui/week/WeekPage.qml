pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QuillMark

// The Week page: the week's title with its round buttons, the notices of the moment, the card of
// seven day columns on the hour scale with each class meeting as a block, and the classes that
// have no meeting days yet. It scrolls both ways once the window is smaller than its content.
Item {
    id: page

    readonly property weekView view: MainWindow.week
    // The block list, told as changed only when the week holds another list: a DelegateModel
    // given its model again (each time the week record is published, every minute) makes every
    // block anew, and the keyboard would land on a copy of its block, heard afresh.
    readonly property RowModel blockList: page.view.blocks
    // The scrolling content's width and the width of one day column.
    readonly property real contentWidth: Math.max(page.width, page.minimumWidth)
    readonly property real columnWidth: (page.contentWidth - 176) / 7
    readonly property real minimumWidth: Math.max(titleColumn.implicitWidth + 120, 40 + 7 * 28 + 40) + 96
    readonly property bool showJoin: page.view.onlineLink.length > 0
    readonly property bool showSoon: !page.showJoin && page.view.soonTitle.length > 0
    // Once the student pages to another week, the week now on show is spoken as it appears, with
    // the note when it lies outside the semester; a refresh that leaves the week says nothing.
    property bool paged: false
    readonly property string weekHeard: page.view.termNote.length > 0
                                        ? page.view.range + ". " + page.view.termNote
                                        : page.view.range
    function shiftWeek(weeks) {
        MainWindow.shiftWeekPage(weeks)
        page.paged = true
    }

    RevealFocus { flickable: scroller }

    // The blocks in sight are made with the page. The ones wholly under a later block of their
    // day are never seen, but Tab and screen readers reach them: a screen reader lists their
    // stand-ins from the first frame, and the blocks are made once it is out, a batch at a time
    // between frames, or all at once at the first Tab.
    function showInSight() {
        const runs = standIns.inSight()
        for (let i = 0; i < runs.length; i += 2)
            blockRows.items.addGroups(runs[i], runs[i + 1], "shown")
        standIns.make()
        reorder.restart()
    }
    WeekStandIns {
        id: standIns
        model: page.blockList
        layer: blockLayer
        columnWidth: page.columnWidth
        onReached: (row) => {
            page.revealAll()
            const block = blockRepeater.itemAt(row)
            if (block)
                block.forceActiveFocus(Qt.OtherFocusReason)
        }
        onPressed: (row) => {
            const meeting = page.view.blocks.get(row)
            if (meeting)
                MainWindow.openClassDetail(meeting.meetingKey, meeting.day)
        }
        onOutdated: page.revealAll()
    }
    property int revealedTo: 0
    readonly property int revealBatch: 150
    function revealMore() {
        if (!page.visible)
            return
        const count = blockRows.items.count
        const to = Math.min(count, page.revealedTo + page.revealBatch)
        if (to > page.revealedTo)
            blockRows.items.addGroups(page.revealedTo, to - page.revealedTo, "shown")
        page.revealedTo = to
        if (to >= count)
            page.revealAll()
    }
    // Every row, those that came or moved meanwhile too, then every row to come.
    function revealAll() {
        if (shownRows.includeByDefault)
            return
        const count = blockRows.items.count
        if (count > 0)
            blockRows.items.addGroups(0, count, "shown")
        page.revealedTo = count
        shownRows.includeByDefault = true
        revealer.watching = false
        standIns.clear()
    }
    Component.onCompleted: page.showInSight()
    FrameWatch {
        id: revealer
        onFrameOut: page.revealMore()
    }
    // The first Tab or Shift+Tab, however soon it comes, finds every block made and in order.
    TabRoute {
        onTabbing: {
            page.revealAll()
            if (reorder.running) {
                reorder.stop()
                tabOrder.sortByColumn(blockLayer)
            }
        }
    }
    // Tab goes the way the grid reads, day by day and each day by time, rather than in the
    // list's order, which is the order they are drawn in.
    TabOrder { id: tabOrder }
    Timer {
        id: reorder
        interval: 0
        onTriggered: tabOrder.sortByColumn(blockLayer)
    }
    // The blocks move with the columns' width and with their rows: the page watches those
    // rather than each block its place.
    onColumnWidthChanged: reorder.restart()
    // The list as the stand-ins hold it, typed: read out of the page's record straight into the
    // target, the compiled binding failed with a type error and the page heard nothing.
    Connections {
        target: standIns.model
        function onDataChanged() { reorder.restart() }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: page.contentWidth
        contentHeight: Math.max(page.height, content.implicitHeight + 96)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded

        Column {
            id: content
            x: 48
            y: 48
            width: page.contentWidth - 96
            spacing: 18

            Item {
                width: parent.width
                height: Math.max(50, titleColumn.implicitHeight)

                Column {
                    id: titleColumn
                    width: parent.width - 120
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "weekRange"
                        text: page.view.range
                        color: Theme.faint
                        font.pixelSize: Theme.typeCaption
                        font.weight: 600
                        font.letterSpacing: 0.6
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        text: page.view.label
                        color: Theme.ink
                        font.pixelSize: Theme.typePageTitle
                        font.weight: 700
                        font.letterSpacing: -0.68
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
                WeekRoundButton {
                    x: parent.width - 110
                    anchors.verticalCenter: parent.verticalCenter
                    icon: IconKind.ChevronLeft
                    label: "Previous week"
                    onActivated: page.shiftWeek(-1)
                }
                WeekRoundButton {
                    x: parent.width - 50
                    anchors.verticalCenter: parent.verticalCenter
                    icon: IconKind.ChevronRight
                    label: "Next week"
                    onActivated: page.shiftWeek(1)
                }
                Announcement {
                    message: page.paged ? page.weekHeard : ""
                }
            }

            WeekJoinNowCard {
                objectName: "weekJoinCard"
                visible: page.showJoin
                width: parent.width
                className: page.view.onlineClass
                status: page.view.onlineStatus
                joinLabel: page.view.onlineJoin
                onJoin: MainWindow.openMeetingLink(page.view.onlineLink)
                onDismiss: MainWindow.dismissWeekBanner()
            }
            WeekSoonNotice {
                objectName: "weekSoonNotice"
                visible: page.showSoon
                width: parent.width
                title: page.view.soonTitle
                className: page.view.soonClass
                detail: page.view.soonDetail
                onActivated: MainWindow.dismissWeekBanner()
            }
            WeekTermNote {
                visible: page.view.termNote.length > 0
                width: parent.width
                text: page.view.termNote
            }

            Item {
                width: parent.width
                height: card.height

                GlassCardShadow {
                    target: card
                }
                Item {
                    id: card
                    width: parent.width
                    height: 20 + band.height + 8 + page.view.gridHeight + 12 + 20

                    Row {
                        id: band
                        x: 20
                        y: 20
                        Item { width: 40; height: 1 }
                        Repeater {
                            model: page.view.days
                            WeekDayHeader {
                                width: page.columnWidth
                            }
                        }
                    }
                    Item {
                        id: grid
                        x: 20
                        y: band.y + band.height + 8
                        width: parent.width - 40
                        height: page.view.gridHeight + 12

                        Repeater {
                            model: page.view.hours
                            Item {
                                id: hour
                                required property string text
                                required property real offset
                                Rectangle {
                                    x: 40
                                    y: hour.offset + 6
                                    width: page.columnWidth * 7
                                    height: 1
                                    color: Theme.line
                                    Accessible.ignored: true
                                }
                                Text {
                                    y: hour.offset
                                    width: 32
                                    height: 12
                                    horizontalAlignment: Text.AlignRight
                                    verticalAlignment: Text.AlignVCenter
                                    objectName: "weekHourLabel"
                                    text: hour.text
                                    color: Theme.faint
                                    font.pixelSize: 11
                                    textFormat: Text.PlainText
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                            }
                        }
                        Repeater {
                            model: 6
                            Rectangle {
                                required property int index
                                x: 40 + (index + 1) * page.columnWidth
                                y: 6
                                width: 1
                                height: page.view.gridHeight
                                color: Theme.line
                                Accessible.ignored: true
                            }
                        }
                        // Only the shown rows are made: see showInSight and revealMore.
                        DelegateModel {
                            id: blockRows
                            model: page.blockList
                            groups: DelegateModelGroup {
                                id: shownRows
                                name: "shown"
                            }
                            filterOnGroup: "shown"
                            delegate: WeekBlock {
                                required property int index
                                drawnAt: index
                                columnWidth: page.columnWidth
                                onOpenDetail: (key, day) => MainWindow.openClassDetail(key, day)
                                Component.onCompleted: {
                                    standIns.release(index)
                                    reorder.start()
                                }
                            }
                        }
                        Item {
                            id: blockLayer
                            width: grid.width
                            height: grid.height

                            Repeater {
                                id: blockRepeater
                                model: blockRows
                            }
                        }
                        // Over the blocks, even the one raised while it has the keyboard.
                        Rectangle {
                            objectName: "weekNowLine"
                            visible: page.view.hasNowLine
                            z: 2
                            x: 40
                            y: page.view.nowLine + 5
                            width: page.columnWidth * 7
                            height: 2
                            color: Theme.coral
                            Accessible.ignored: true
                        }
                        Rectangle {
                            visible: page.view.hasNowLine
                            z: 2
                            x: 37
                            y: page.view.nowLine + 2.5
                            width: 7
                            height: 7
                            objectName: "weekNowDot"
                            radius: 3.5
                            color: Theme.coral
                            Accessible.ignored: true
                        }
                    }
                }
            }

            UnscheduledClassesSection {
                visible: page.view.unscheduled !== null && page.view.unscheduled.count > 0
                width: parent.width
                height: visible ? implicitHeight : 0
                classes: page.view.unscheduled
                onAddTimes: (classId) => MainWindow.editClass(classId)
            }
        }
    }
}
