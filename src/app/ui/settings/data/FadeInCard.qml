import QtQuick
import QuillMark

// A settings card that fades in when built: the title beside its icon tile, an optional intro,
// then the card's own blocks, 14 px apart inside 24 px of padding. A block that is not built
// (a Repeater at 0) takes no room.
Item {
    id: card

    required property string title
    property int iconKind: IconKind.None
    property string intro
    property color tileColor: Theme.accentSoft
    property color tileInk: Theme.accentInk
    property bool shown: false

    // The width the blocks are laid out in.
    readonly property real contentWidth: Math.max(0, width - 48)
    default property alias content: blocks.data

    implicitHeight: column.implicitHeight + 48
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: Theme.reduceMotion ? 120 : 180
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }
    Component.onCompleted: shown = true

    DropShadow {
        target: face
        offsetY: 12
        blur: 32
        radius: Theme.radiusCard
        color: Theme.hairline
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Theme.radiusCard
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
        Accessible.ignored: true
    }

    Column {
        id: column
        x: 24
        y: 24
        width: card.contentWidth
        spacing: 14

        Item {
            width: column.width
            // The tile holds the row to 40 px; a title without one is as tall as its words.
            height: Math.max(card.iconKind !== IconKind.None ? 40 : 0, heading.implicitHeight)

            IconTile {
                objectName: "cardTile"
                visible: card.iconKind !== IconKind.None
                kind: card.iconKind
                tileColor: card.tileColor
                iconColor: card.tileInk
            }
            Text {
                id: heading
                objectName: "cardTitle"
                x: card.iconKind !== IconKind.None ? 52 : 0
                width: parent.width - x
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.ink
                font.pixelSize: Theme.typeCardHeading
                font.weight: 700
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Text {
            objectName: "cardIntro"
            visible: card.intro.length > 0
            width: column.width
            text: card.intro
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.muted
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Column {
            id: blocks
            width: column.width
            spacing: 14
        }
    }
}
