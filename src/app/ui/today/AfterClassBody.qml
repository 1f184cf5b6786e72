import QtQuick
import QuillMark

// Shown for a while after one of the day's classes has ended: asks whether it came with an
// assignment, with "Log it" for the check-in and a cross that hides it for that class.
Item {
    id: prompt

    required property todayExtrasPanel extras

    signal openAfterClass()
    signal dismissAfterClass()

    implicitHeight: 24 + Math.max(texts.implicitHeight, 44) + 24

    Rectangle {
        id: card
        y: 24
        width: prompt.width
        height: prompt.height - 24
        radius: 20
        color: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, Theme.dark ? 0.14 : 0.08)
        border.width: 1
        border.color: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, Theme.dark ? 0.32 : 0.18)
        Accessible.ignored: true

        IconTile {
            x: 16
            y: (card.height - 40) / 2
            kind: IconKind.Pencil
        }
        Column {
            id: texts
            x: 16 + 40 + 14
            width: Math.max(0, logIt.x - 14 - x)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                width: texts.width
                text: prompt.extras.justEndedClass + " just finished"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: 16
                font.weight: 650
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: texts.width
                text: "Did it come with an assignment?"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.typeDetail
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        PushButton {
            id: logIt
            objectName: "logItButton"
            x: dismiss.x - 14 - width
            y: Math.max(0, card.height - 24 - 44) / 2 + 12
            text: "Log it"
            description: RecordName.of("Log an assignment for", prompt.extras.justEndedClass, "this class")
            primary: true
            onActivated: prompt.openAfterClass()
        }
        IconButton {
            id: dismiss
            objectName: "dismissAfterClassButton"
            x: card.width - 10 - 40
            y: Math.max(0, card.height - 24 - 40) / 2 + 12
            icon: IconKind.Close
            iconSize: 16
            ink: Theme.muted
            fill: hovered ? Theme.track : "transparent"
            tip: "Dismiss"
            onActivated: prompt.dismissAfterClass()
        }
    }
}
