import QtQuick
import QuillMark

// One task in the widget layout: a 164 px card with the kind badge and tick box on top, the
// title, the class line and the due pill at the bottom.
Item {
    id: card

    required property string taskId
    required property string title
    required property string kind
    required property string className
    required property string dueLabel
    required property string tone
    required property int classColor
    required property bool done
    required property string completingId
    // Off while the list reuses this card for another task: nothing fades into the new task.
    property bool animated: true

    signal open(string id)
    signal complete(string id)
    signal reopen(string id)

    readonly property bool completing: card.completingId !== "" && card.completingId === card.taskId
    readonly property bool showsBadge: !card.done && (card.kind === "exam" || card.kind === "quiz")

    height: 164
    opacity: card.completing ? 0.4 : card.done ? 0.8 : 1

    Behavior on opacity {
        enabled: card.animated
        NumberAnimation { duration: Theme.reduceMotion ? 0 : 300 }
    }

    DropShadow {
        target: face
        offsetY: 6
        radius: 20
        blur: face.hovered ? 24 : 14
        color: Theme.hairline
        visible: !Theme.dark
    }
    Pressable {
        id: face
        width: card.width
        height: 164
        radius: 20
        bodyColor: face.hovered ? Theme.glassStrong : Theme.glass
        borderColor: Theme.highlight
        borderWidth: 1
        Accessible.name: "Open " + card.title + ", " + card.className + ", " + card.dueLabel
        onActivated: card.open(card.taskId)

        TaskKindBadge {
            x: 16
            y: 21
            visible: card.showsBadge
            kind: card.kind
        }
        Text {
            id: titleText
            x: 16
            y: 60
            width: card.width - 24
            height: Math.min(implicitHeight, 58)
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: card.done ? Theme.muted : Theme.ink
            font.pixelSize: 16
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: card.title
        }
        Row {
            x: 16
            y: titleText.y + titleText.height + 6
            width: card.width - 24
            spacing: 7

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: Theme.classColor(card.classColor)
            }
            Text {
                width: parent.width - 15
                text: card.className
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: card.className
            }
        }
        Rectangle {
            x: 16
            y: 164 - 16 - 28
            width: pill.implicitWidth + 20
            height: 26
            radius: 13
            color: card.tone === "danger" ? Theme.dangerSoft
                                          : card.tone === "accent" ? Theme.accentTint : Theme.inset

            Text {
                id: pill
                anchors.centerIn: parent
                text: card.dueLabel
                textFormat: Text.PlainText
                color: card.tone === "danger" ? Theme.dangerInk
                                              : card.tone === "accent" ? Theme.accentInk : Theme.muted
                font.pointSize: Theme.points(12.5)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: card.dueLabel
            }
        }
    }
    // After the card, so that it takes its own clicks.
    TaskTickBox {
        x: card.width - 8 - 44
        y: 10
        title: card.title
        classColor: card.classColor
        done: card.done
        checked: card.done || card.completing
        animated: card.animated
        onActivated: card.done ? card.reopen(card.taskId) : card.complete(card.taskId)
    }
}
