import QtQuick
import QuillMark

// The confirmation of a clear: what goes for good, then "Back up first", "Keep it" and
// "Clear everything".
Column {
    id: confirm

    required property string warning

    signal backUpFirst()
    signal keep()
    signal clearEverything()

    spacing: 12

    function focusKeep() { keepButton.forceActiveFocus(Qt.TabFocusReason) }

    Text {
        width: confirm.width
        text: confirm.warning
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        spacing: 10

        PushButton {
            objectName: "backUpFirst"
            fill: Theme.accentSoft
            ink: Theme.accentInk
            text: "Back up first"
            onActivated: confirm.backUpFirst()
        }
        PushButton {
            id: keepButton
            objectName: "keepData"
            fill: Theme.card
            ink: Theme.ink
            borderColor: Theme.line
            borderWidth: 1
            text: "Keep it"
            onActivated: confirm.keep()
        }
        PushButton {
            objectName: "clearEverything"
            fill: Theme.dangerSoft
            ink: Theme.dangerInk
            text: "Clear everything"
            onActivated: confirm.clearEverything()
        }
    }
}
