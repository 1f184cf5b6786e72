import QtQuick
import QuillMark

// Right after a sign-in: open the account's own planner, or bring this device's planner into
// the account. Both pills stay pressable after a failure, whose message the card shows below.
Column {
    id: choice

    signal chosen(bool bringDevicePlanner)

    spacing: 10

    Text {
        width: choice.width
        text: "Open this account's planner from the cloud. Work made before sign-in stays on this device unless you choose to bring it."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pointSize: Theme.points(14)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        height: Theme.controlHeight
        spacing: 8

        AccentButton {
            objectName: "openAccountPlannerButton"
            label: "Open account planner"
            onClicked: choice.chosen(false)
        }
        AccentButton {
            objectName: "bringDevicePlannerButton"
            label: "Bring device planner"
            fillStart: Theme.accentSoft
            fillEnd: Theme.accentSoft
            labelColor: Theme.accentInk
            overlayColor: Theme.accentInk
            onClicked: choice.chosen(true)
        }
    }
}
