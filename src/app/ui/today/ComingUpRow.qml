import QtQuick
import QuillMark

// One task coming up: its class dot, title, kind and date, and the due word at the right,
// stronger when it is close. The whole row opens the task.
Column {
    id: row

    required property string taskId
    required property string title
    required property string dueLabel
    required property string meta
    required property int colour
    required property bool urgent

    signal openTask(string taskId)

    Rectangle {
        width: row.width
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
    PressButton {
        id: button
        objectName: "comingUpRow"
        recordId: row.taskId
        width: row.width
        height: Math.max(58, texts.implicitHeight + 20)
        outlineRadius: 8
        bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.45)
                           : "transparent"
        Accessible.name: RecordName.of("Open", row.title, "task") + ", " + row.dueLabel
        onActivated: row.openTask(row.taskId)

        Rectangle {
            x: 20
            y: (button.height - 8) / 2
            width: 8
            height: 8
            radius: 4
            color: Theme.classColor(row.colour, Theme.dark)
            Accessible.ignored: true
        }
        Column {
            id: texts
            x: 42
            width: Math.max(0, due.x - 14 - x)
            anchors.verticalCenter: parent.verticalCenter

            Text {
                width: texts.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.typeRowTitle
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: texts.width
                text: row.meta
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.typeDetail
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            id: due
            x: button.width - 20 - width
            height: button.height
            verticalAlignment: Text.AlignVCenter
            text: row.dueLabel
            textFormat: Text.PlainText
            color: row.urgent ? Theme.dangerInk : Theme.muted
            font.pixelSize: 14
            font.weight: row.urgent ? 600 : 400
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
