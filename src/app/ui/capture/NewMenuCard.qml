import QtQuick
import QuillMark

// One pill card of the New menu: an icon tile for what it adds and its label. Cards fade and
// drop into place when the menu opens, each a little after the one above.
Item {
    id: card

    signal activated()

    function takeFocus() {
        pill.forceActiveFocus(Qt.TabFocusReason)
    }

    required property string key
    required property string label
    required property int index
    // The menu has just been built: the card is still on its way in.
    required property bool entered

    readonly property int kind: {
        switch (key) {
        case "capture": return IconKind.Sparkles
        case "task:assignment": return IconKind.Document
        case "task:exam": return IconKind.Flag
        case "task:reminder": return IconKind.Bell
        case "task:quiz": return IconKind.Checklist
        case "more": return IconKind.More
        case "class": return IconKind.Calendar
        case "grade": return IconKind.GraduationCap
        default: return IconKind.Plus
        }
    }

    width: Math.ceil(labelText.implicitWidth) + 92 + 36
    height: 58
    opacity: entered ? 1 : 0
    transform: Translate {
        y: card.entered || Theme.reduceMotion ? 0 : -(18 + 14 * card.index)
        // Each card sets off 35 ms after the one above.
        Behavior on y {
            SequentialAnimation {
                PauseAnimation { duration: 35 * card.index }
                NumberAnimation {
                    duration: 420
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.34, 1.4, 0.64, 1, 1, 1]
                }
            }
        }
    }
    // Under reduced motion every card fades in at once, a little quicker.
    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation { duration: Theme.reduceMotion ? 0 : 35 * card.index }
            NumberAnimation {
                duration: Theme.reduceMotion ? 120 : 160
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.easeOutCurve
            }
        }
    }

    Pressable {
        id: pill
        objectName: "newMenuCard"
        anchors.fill: parent
        radius: 29
        bodyColor: hovered ? Theme.glassStrong : Theme.card
        Accessible.name: card.label
        onActivated: card.activated()

        // Inside the card, so that a press shrinks the shadow with it.
        HoverShadow {
            card: pill
            restBlur: 18
            hoverBlur: 18
        }

        IconTile {
            x: 8
            y: 8
            size: 42
            radius: 21
            kind: card.kind
        }
        Text {
            id: labelText
            x: 64
            anchors.verticalCenter: parent.verticalCenter
            text: card.label
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: 17
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
