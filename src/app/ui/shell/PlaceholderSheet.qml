import QtQuick
import QuillMark

// Stands in for a sheet until its screen is built: the dimmed window with a card naming the
// sheet and a Close button. It has the `entered` flag the window sets after building it and the
// start step of sheets with text fields.
Item {
    id: sheet

    property bool entered: false
    property string title
    // The card's width and the label of the button that closes the sheet.
    property real cardWidth: 440
    property string closeText: "Close"
    default property alias content: body.data

    function startFieldWatchers() {}

    // Clicks on the dimmed window stay with the sheet.
    ModalScrim {
        anchors.fill: parent
        opacity: sheet.entered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 200 } }
    }

    Rectangle {
        id: card
        width: sheet.cardWidth
        height: column.implicitHeight + 56
        anchors.horizontalCenter: parent.horizontalCenter
        y: (parent.height - height) / 2 + (sheet.entered || Theme.reduceMotion ? 0 : 24)
        radius: 24
        color: Theme.card
        border.width: 1
        border.color: Theme.line
        opacity: sheet.entered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 200 } }
        Behavior on y {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : Theme.springDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.springCurve
            }
        }

        Column {
            id: column
            x: 28
            y: 28
            width: parent.width - 56
            spacing: 16

            Text {
                textFormat: Text.PlainText
                text: sheet.title
                color: Theme.ink
                font.pixelSize: 22
                font.weight: 600
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Column {
                id: body
                width: parent.width
                spacing: 12
            }
            PushButton {
                id: closeButton
                height: 40
                text: sheet.closeText
                fill: Theme.accentFaint
                ink: Theme.accentInk
                onActivated: MainWindow.closeSheet()
            }
        }
    }
}
