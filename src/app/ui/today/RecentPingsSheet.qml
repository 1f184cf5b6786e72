pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// The recent pings: classes that just ended, work due within a day and overdue work, newest
// first; "All quiet" when there are none. Opening the sheet marks nothing read.
SheetFrame {
    id: sheet

    readonly property int pingCount: MainWindow.recentPings ? MainWindow.recentPings.count : 0

    title: "Recent pings"
    maxWidth: 560
    onCloseRequested: MainWindow.closeSheet()

    // Nothing yet: the bell and what will land here.
    Item {
        visible: sheet.pingCount === 0
        width: parent.width
        height: visible ? Math.max(48, quiet.implicitHeight) : 0
        Rectangle {
            width: 48
            height: 48
            radius: 16
            color: Theme.accentSoft
            Accessible.ignored: true
            Icon {
                x: 13
                y: 13
                kind: IconKind.Bell
                size: 22
                color: Theme.accentInk
            }
        }
        Column {
            id: quiet
            x: 64
            width: parent.width - 64
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: "All quiet"
                color: Theme.ink
                font.pixelSize: 16
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: sheet.pingCount > 0
            }
            Text {
                width: parent.width
                text: "Pings about classes ending and work coming due will land here."
                wrapMode: Text.Wrap
                color: Theme.muted
                font.pointSize: Theme.points(14.5)
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: sheet.pingCount > 0
            }
        }
    }
    Rectangle {
        visible: sheet.pingCount > 0
        width: parent.width
        height: list.implicitHeight
        radius: 18
        color: Theme.inset
        clip: true
        Accessible.ignored: true
        Column {
            id: list
            width: parent.width
            Repeater {
                model: MainWindow.recentPings
                PingRowView {
                    width: list.width
                    onActivated: MainWindow.openOrCreateTask(taskId, classId)
                    required property string taskId
                    required property string classId
                }
            }
        }
    }

    footer: [
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TaskFormAction {
            visible: MainWindow.newPingsCount > 0
            label: "Mark all read"
            onActivated: MainWindow.markPingsRead()
        },
        TaskFormAction {
            label: "Close"
            onActivated: MainWindow.closeSheet()
        }
    ]
}
