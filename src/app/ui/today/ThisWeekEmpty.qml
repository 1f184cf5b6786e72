import QtQuick
import QuillMark

// The This week card with nothing to list: a calm word and a way to the Tasks page.
Column {
    id: empty

    signal addTask()

    topPadding: 22
    bottomPadding: 22
    leftPadding: 22
    spacing: 6

    Icon {
        kind: IconKind.Moon
        size: 26
        color: Theme.accentInk
    }
    Text {
        width: empty.width - 44
        text: "Nothing pressing this week"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: 17
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: empty.width - 44
        text: "Your evening is yours. If something comes to mind, jot it down so it can\u2019t sneak up on you."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        width: empty.width - 44
        height: Theme.controlHeight

        PushButton {
            objectName: "addTaskButton"
            text: "Add a task"
            fill: Theme.accentSoft
            ink: Theme.accentInk
            onActivated: empty.addTask()
        }
    }
}
