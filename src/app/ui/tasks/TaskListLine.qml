import QtQuick
import QuillMark

// One task in the list layout: its slice of the group's rounded card, a divider above every
// task but the first, the tick box, the title (with the kind badge of an open exam or quiz, and
// struck through once done), the summary line and the due label.
Item {
    id: line
    objectName: "taskRow"

    // The task's row, whole: its texts are read from it here rather than passed in one by one,
    // which would copy each into script memory whenever the list shows the line with another task.
    required property taskListRow record
    readonly property int classColor: line.record.classColor
    readonly property bool done: line.record.done
    readonly property bool first: line.record.first
    readonly property bool last: line.record.last
    required property string completingId
    // Off while the list reuses this line for another task: nothing fades into the new task.
    property bool animated: true

    signal open(string id)
    signal complete(string id)
    signal reopen(string id)

    readonly property bool completing: line.completingId !== ""
                                       && line.completingId === line.record.taskId
    readonly property bool showsBadge: !line.done
                                       && (line.record.kind === "exam" || line.record.kind === "quiz")
    readonly property real topInset: line.first ? 6 : 1
    readonly property real bottomInset: line.last ? 6 : 0

    height: line.topInset + 72 + line.bottomInset

    // The group's card and its shadow, cut so that only its first and last tasks round its
    // corners: each line draws the band of them beside itself, reaching sideways (and past the
    // card's ends) as far as the shadow does. The card drawn runs well past a middle line's band,
    // so the band holds only its straight sides.
    Item {
        x: -shade.margin
        y: line.first ? -shade.margin : 0
        width: line.width + 2 * shade.margin
        height: line.height + (line.first ? shade.margin : 0)
                + (line.last ? shade.margin + shade.offsetY : 0)
        clip: true

        GlassCardShadow {
            id: shade
            objectName: "taskCardShade"
            target: slab
        }
        Item {
            id: slab
            readonly property real reach: 2 * shade.margin + Theme.radiusCard
            x: shade.margin
            y: line.first ? shade.margin : -reach
            width: line.width
            height: line.height + (line.first ? 0 : reach) + (line.last ? 0 : reach)
        }
    }
    Rectangle {
        objectName: "taskDivider"
        visible: !line.first
        x: 72
        y: 0
        width: Math.max(0, line.width - 72 - 20)
        height: 1
        color: Theme.line
    }
    // The row and its tick box fade together while the task is being completed, and a press on
    // the row shrinks both.
    Item {
        id: face
        x: 6
        y: line.topInset
        width: line.width - 12
        height: 72
        opacity: line.completing ? Theme.opacityCompleting : 1

        Behavior on opacity {
            enabled: line.animated
            NumberAnimation { duration: Theme.reduceMotion ? 0 : 300 }
        }

        Pressable {
            id: row
            objectName: "taskOpen"
            recordId: line.record.taskId
            width: parent.width
            height: 72
            radius: 18
            ringRadius: 12
            scaleOver: face
            bodyColor: row.hovered ? Theme.glassStrong : "transparent"
            Accessible.name: RecordName.of("Open", line.record.title, "task") + ", " + line.record.meta + ", "
                             + line.record.dueLabel
            onActivated: line.open(line.record.taskId)

            // Lined up with the divider's start, 6 px inside the cell beside the tick box.
            Column {
                x: 66
                width: due.x - 10 - x
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Row {
                    width: parent.width
                    spacing: 8

                    TaskKindBadge {
                        id: badge
                        visible: line.showsBadge
                        kind: line.record.kind
                    }
                    Text {
                        id: titleText
                        objectName: "taskLineTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - (line.showsBadge ? 8 + badge.width : 0)
                        text: line.record.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: line.done ? Theme.muted : Theme.ink
                        font.pixelSize: 17
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: line.record.title

                        Rectangle {
                            visible: line.done
                            y: titleText.height / 2 + 1
                            width: Math.min(titleText.width, titleText.implicitWidth)
                            height: 1.5
                            color: Theme.muted
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 7

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: Theme.classColor(line.classColor, Theme.dark)
                    }
                    Text {
                        width: parent.width - 15
                        text: line.record.meta
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.muted
                        font.pixelSize: Theme.typeDetail
                        Accessible.role: Accessible.StaticText
                        Accessible.name: line.record.meta
                    }
                }
            }
            Text {
                id: due
                x: row.width - 16 - width
                anchors.verticalCenter: parent.verticalCenter
                text: line.record.dueLabel
                textFormat: Text.PlainText
                color: line.record.tone === "danger" ? Theme.dangerInk
                     : line.record.tone === "accent" ? Theme.accentInk : Theme.muted
                font.pointSize: Theme.points(14.5)
                font.weight: line.record.tone === "quiet" ? 500 : 650
                Accessible.role: Accessible.StaticText
                Accessible.name: line.record.dueLabel
            }
        }
        // After the row, so that it takes its own clicks.
        TaskTickBox {
            x: 6
            y: 14
            title: line.record.title
            classColor: line.classColor
            done: line.done
            checked: line.done || line.completing
            animated: line.animated
            onActivated: line.done ? line.reopen(line.record.taskId) : line.complete(line.record.taskId)
        }
    }
}
