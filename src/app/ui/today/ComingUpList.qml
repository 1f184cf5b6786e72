pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The next few tasks with a due date after the one up first, each opening its task; "See tasks"
// leads to the Tasks page. Absent while nothing is coming up.
Item {
    id: card

    required property todayView view

    signal openTask(string id)
    signal openTasks()

    readonly property todayView today: view
    readonly property int rowCount: today.comingUp ? today.comingUp.count : 0

    implicitHeight: 56 + rows.implicitHeight + 6

    GlassCardShadow {
        target: frame
    }
    Item {
        id: frame
        anchors.fill: parent
        Accessible.ignored: true
    }
    Text {
        x: 20
        y: 12
        width: Math.max(0, seeTasks.x - 20)
        height: Theme.controlHeight
        verticalAlignment: Text.AlignVCenter
        text: "COMING UP"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.muted
        font.pointSize: Theme.points(12.5)
        font.weight: 700
        font.letterSpacing: 1.8
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PressButton {
        id: seeTasks
        objectName: "seeTasksButton"
        x: card.width - 20 - width
        y: 12
        width: seeLabel.implicitWidth + 8
        height: Theme.controlHeight
        outlineRadius: 12
        Accessible.name: "See tasks"
        onActivated: card.openTasks()

        Text {
            id: seeLabel
            anchors.centerIn: parent
            text: "See tasks"
            textFormat: Text.PlainText
            color: Theme.accentInk
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Column {
        id: rows
        y: 56
        width: card.width

        Repeater {
            model: card.today.comingUp
            delegate: ComingUpRow {
                width: rows.width
                onOpenTask: (id) => card.openTask(id)
            }
        }
    }
}
