import QtQuick
import QuillMark

// One task in the widget layout: a 164 px card with the kind badge and tick box on top, the
// title, the class line and the due pill at the bottom.
Item {
    id: card

    // The task's row, whole: its texts are read from it here rather than passed in one by one,
    // which would copy each into script memory whenever the list shows the line with another task.
    required property taskListRow record
    readonly property int classColor: card.record.classColor
    readonly property bool done: card.record.done
    required property string completingId
    // Off while the list reuses this card for another task: nothing fades into the new task.
    property bool animated: true

    signal open(string id)
    signal complete(string id)
    signal reopen(string id)

    readonly property bool completing: card.completingId !== ""
                                       && card.completingId === card.record.taskId
    readonly property bool showsBadge: !card.done
                                       && (card.record.kind === "exam" || card.record.kind === "quiz")

    // The due pill's top: the card's foot less its bottom padding and the pill's row.
    readonly property int pillY: 164 - 16 - 28

    height: 164
    opacity: card.completing ? Theme.opacityCompleting : card.done ? 0.8 : 1

    Behavior on opacity {
        enabled: card.animated
        NumberAnimation { duration: Theme.reduceMotion ? 0 : 300 }
    }

    Pressable {
        id: face
        objectName: "taskOpen"
        recordId: card.record.taskId
        width: card.width
        height: 164
        radius: 20
        bodyColor: face.hovered ? Theme.glassStrong : Theme.glass
        borderColor: Theme.highlight
        borderWidth: 1
        Accessible.name: RecordName.of("Open", card.record.title, "task") + ", " + card.record.className + ", "
                         + card.record.dueLabel
        onActivated: card.open(card.record.taskId)

        // Inside the card, so that a press shrinks the shadow with it.
        HoverShadow {
            card: face
            restBlur: 14
            hoverBlur: 24
        }

        TaskKindBadge {
            x: 16
            y: 21
            visible: card.showsBadge
            kind: card.record.kind
        }
        Text {
            id: titleText
            objectName: "taskCardTitle"
            x: 16
            y: 60
            width: card.width - 24
            // At most 58 px, and only the whole lines that leave the class line room above the
            // pill: a long title is elided rather than pushing the class under the pill.
            height: Math.min(implicitHeight, 58, card.pillY - classLine.height - 6 - titleText.y)
            text: card.record.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: card.done ? Theme.muted : Theme.ink
            font.pixelSize: Theme.typeRowTitle
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: card.record.title
        }
        Row {
            id: classLine
            objectName: "taskCardClassLine"
            x: 16
            y: titleText.y + titleText.height + 6
            width: card.width - 24
            spacing: 7

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: Theme.classColor(card.classColor, Theme.dark)
            }
            Text {
                width: parent.width - 15
                text: card.record.className
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: card.record.className
            }
        }
        Rectangle {
            objectName: "taskCardPill"
            x: 16
            y: card.pillY
            width: pill.implicitWidth + 20
            height: 26
            radius: 13
            color: card.record.tone === "danger" ? Theme.dangerSoft
                 : card.record.tone === "accent" ? Theme.accentSoft : Theme.track

            Text {
                id: pill
                anchors.centerIn: parent
                text: card.record.dueLabel
                textFormat: Text.PlainText
                color: card.record.tone === "danger" ? Theme.dangerInk
                     : card.record.tone === "accent" ? Theme.accentInk : Theme.muted
                font.pointSize: Theme.points(12.5)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: card.record.dueLabel
            }
        }
    }
    // After the card, so that it takes its own clicks.
    TaskTickBox {
        x: card.width - 8 - 44
        y: 10
        title: card.record.title
        classColor: card.classColor
        done: card.done
        checked: card.done || card.completing
        animated: card.animated
        onActivated: card.done ? card.reopen(card.record.taskId) : card.complete(card.record.taskId)
    }
}
