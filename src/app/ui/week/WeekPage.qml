pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The Week page: Monday to Sunday with each class meeting as a block on the hour ruler, the
// current-time line, and the classes that have no meeting time.
Item {
    id: page

    readonly property weekView view: MainWindow.week
    readonly property real rulerWidth: 48
    readonly property real columnWidth: (page.width - 80 - rulerWidth) / 7

    Column {
        id: header
        x: 40
        y: 44
        width: page.width - 80
        spacing: 12

        Item {
            width: parent.width
            height: 40
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: page.view.label
                    color: Theme.ink
                    font.pixelSize: 30
                    font.weight: 600
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                PushButton {
                    height: 40
                    fill: Theme.accentFaint
                    ink: Theme.accentInk
                    text: "Previous week"
                    onActivated: MainWindow.shiftWeekPage(-1)
                }
                PushButton {
                    height: 40
                    fill: Theme.accentFaint
                    ink: Theme.accentInk
                    text: "Next week"
                    onActivated: MainWindow.shiftWeekPage(1)
                }
            }
        }
        Text {
            text: page.view.range
            color: Theme.muted
            font.pixelSize: 14
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: page.view.termNote
            color: Theme.muted
            font.pixelSize: 13
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        // The notices: a class to join now or starting soon.
        Rectangle {
            width: parent.width
            height: 48
            radius: 12
            visible: page.view.hasSoon || page.view.hasOnlineNow
            color: Theme.accentFaint
            Text {
                x: 14
                width: parent.width - 28 - notices.width
                anchors.verticalCenter: parent.verticalCenter
                text: page.view.hasOnlineNow
                      ? page.view.onlineClass + " · " + page.view.onlineStatus
                      : page.view.soonTitle + " · " + page.view.soonDetail
                elide: Text.ElideRight
                color: Theme.accentInk
                font.pixelSize: 14
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
            Row {
                id: notices
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                PushButton {
                    height: 40
                    fill: Theme.accent
                    ink: Theme.onAccent
                    visible: page.view.hasOnlineNow
                    text: page.view.onlineJoin
                    onActivated: MainWindow.openMeetingLink(page.view.onlineLink)
                }
            }
        }
        Row {
            x: page.rulerWidth
            Repeater {
                model: page.view.days
                Column {
                    id: dayHead
                    required property string name
                    required property string day
                    required property bool today
                    width: page.columnWidth
                    Text {
                        text: dayHead.name
                        color: dayHead.today ? Theme.accentInk : Theme.muted
                        font.pixelSize: 12
                        font.weight: 700
                        textFormat: Text.PlainText
                    }
                    Text {
                        text: dayHead.day
                        color: dayHead.today ? Theme.accentInk : Theme.ink
                        font.pixelSize: 18
                        font.weight: 600
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }

    RevealFocus { flickable: grid }

    Flickable {
        id: grid
        x: 40
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: unscheduled.top
        width: page.width - 80
        contentHeight: page.view.gridHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // The hour labels sit half above their lines: the grid starts a little down.
        Repeater {
            model: page.view.hours
            Item {
                id: hourLine
                required property string text
                required property real offset
                y: 10
                width: page.width - 80
                Rectangle {
                    x: page.rulerWidth
                    y: hourLine.offset
                    width: parent.width - page.rulerWidth
                    height: 1
                    color: Theme.hairline
                }
                Text {
                    y: hourLine.offset - 7
                    text: hourLine.text
                    color: Theme.faint
                    font.pixelSize: 11
                    textFormat: Text.PlainText
                }
            }
        }
        Item {
            x: page.rulerWidth
            y: 10
            width: page.columnWidth * 7
            height: page.view.gridHeight
            Repeater {
                model: page.view.blocks
                WeekBlock {
                    columnWidth: page.columnWidth
                    onOpenDetail: (key, day) => MainWindow.openClassDetail(key, day)
                }
            }
            Rectangle {
                visible: page.view.hasNowLine
                y: page.view.nowLine
                width: parent.width
                height: 2
                color: Theme.danger
            }
        }
    }

    Flow {
        id: unscheduled
        x: 40
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: page.width - 80
        spacing: 8
        Repeater {
            model: page.view.unscheduled
            Rectangle {
                id: chip
                required property string name
                width: label.implicitWidth + 24
                height: 30
                radius: 15
                color: Theme.chip
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: chip.name
                    color: Theme.chipInk
                    font.pixelSize: 13
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
