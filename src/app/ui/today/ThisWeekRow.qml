import QtQuick
import QuillMark

// One open task of the This week card: a check that completes it, the title and due line that
// open it, and on an urgent first row a Start pill that opens it and starts a focus session.
// Rows follow their task.
Item {
    id: row

    required property int index
    required property string taskId
    required property string title
    required property string dueLabel
    required property string meta
    required property bool urgent
    required property bool firstUrgent

    signal completeTask(string taskId)
    signal openTask(string taskId)
    signal startStudying(string taskId)

    // The list keeps rows that leave it, to show other tasks with later: a kept row is hidden,
    // from the screen reader and Tab as well.
    ReusedRow {
        id: rowReuse
        row: row
    }

    // Every row is one height, the first with an empty line where the others have their divider
    // (the card's padding is a pixel less above it): the page's list then knows the height of
    // the rows it has not made, and the page's length stays the same as rows are made.
    // The parts are placed by hand rather than by positioners: every item of a row is carried
    // through each frame of the page's scroll.
    height: 1 + 60

    Rectangle {
        width: row.width
        height: 1
        color: row.index > 0 ? Theme.line : "transparent"
        Accessible.ignored: true
    }
    PressButton {
        id: check
        objectName: "checkButton"
        y: 1 + 6
        width: Theme.controlHeight
        height: Theme.controlHeight
        outlineRadius: 22
        takesRowAway: true
        Accessible.name: RecordName.of("Mark", row.title, "task") + " done"
        onActivated: row.completeTask(row.taskId)

        Rectangle {
            x: 10
            y: 10
            width: 24
            height: 24
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: Theme.classNeutral
            Accessible.ignored: true
        }
    }
    PressButton {
        id: body
        objectName: "openButton"
        recordId: row.taskId
        x: 48
        y: 1 + 6
        width: (start.active ? start.x - 4 : row.width - 8) - x
        height: 48
        outlineRadius: 12
        bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6)
                           : "transparent"
        Accessible.name: RecordName.of("Open", row.title, "task") + ", " + row.dueLabel
        onActivated: row.openTask(row.taskId)

        Item {
            x: 6
            width: body.width - 12
            height: title.height + Math.max(due.height, meta.height)
            anchors.verticalCenter: parent.verticalCenter

            Text {
                id: title
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.typeRowTitle
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: due
                y: title.height
                text: row.dueLabel
                textFormat: Text.PlainText
                color: row.urgent ? Theme.accentInk : Theme.muted
                font.pixelSize: 14
                font.weight: row.urgent ? 600 : 400
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: meta
                x: due.width
                y: title.height
                width: Math.max(0, parent.width - due.width)
                text: " \u00b7 " + row.meta
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.typeDetail
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Loader {
        id: start
        x: row.width - 8 - width
        y: 1 + 6 + (48 - 36) / 2
        active: row.firstUrgent
        // Idle, it stays out of the scene graph the page's scroll moves.
        visible: active
        sourceComponent: Component {
            PushButton {
                objectName: "startButton"
                height: 36
                text: "Start"
                icon: IconKind.Stopwatch
                fill: Theme.accentSoft
                ink: Theme.accentInk
            }
        }
        onLoaded: {
            const pill = start.item as PushButton
            pill.description = Qt.binding(() => RecordName.of("Start studying", row.title, "this task"))
            pill.activated.connect(() => row.startStudying(row.taskId))
        }
    }
}
