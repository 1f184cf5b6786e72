import QtQuick
import QuillMark

// Shown while the planner from before the last restore can still be put back; while it is put
// back (or another restore is written) both buttons wait.
Rectangle {
    id: banner

    property bool restoring: false

    signal undoRestore()
    signal keep()

    implicitHeight: Math.max(label.implicitHeight, 38) + 24
    radius: 16
    color: Theme.accentWash

    Text {
        id: label
        x: 16
        y: 12
        width: banner.width - 16 - 12 - 10 - undo.width - 10 - keepButton.width
        height: banner.height - 24
        verticalAlignment: Text.AlignVCenter
        text: "Backup restored"
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Theme.typeLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PushButton {
        id: undo
        objectName: "undoRestoreButton"
        x: keepButton.x - 10 - width
        y: 12
        height: 38
        enabled: !banner.restoring
        text: banner.restoring ? "Restoring…" : "Undo restore"
        icon: IconKind.Undo
        fill: Theme.accentSoft
        ink: Theme.accentInk
        onActivated: banner.undoRestore()
    }
    PushButton {
        id: keepButton
        objectName: "keepRestoreButton"
        x: banner.width - 12 - width
        y: 12
        height: 38
        enabled: !banner.restoring
        text: "Keep"
        fill: Theme.card
        ink: Theme.ink
        borderColor: Theme.line
        borderWidth: 1
        onActivated: banner.keep()
    }
}
