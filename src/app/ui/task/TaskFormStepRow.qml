import QtQuick
import QuillMark

// One checklist step of the task form: a round tick, its title and "Remove". The step is named
// to the program by its place in the list.
Item {
    id: step

    required property int index
    required property string title
    required property bool done

    signal toggled(int index)
    signal removed(int index)

    implicitHeight: Math.max(44, label.implicitHeight)

    Pressable {
        id: tick
        width: Theme.controlHeight
        height: Theme.controlHeight
        radius: Theme.radiusPill
        changesRow: true
        Accessible.name: RecordName.of(step.done ? "Untick" : "Tick", step.title, "step")
        onActivated: step.toggled(step.index)

        Rectangle {
            x: 10
            y: 10
            width: 24
            height: 24
            radius: 12
            color: step.done ? Theme.brand : "transparent"
            border.width: step.done ? 0 : 2
            border.color: Theme.classNeutral
            Accessible.ignored: true
            Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 200 } }

            CheckMark {
                x: 5
                y: 5
                visible: step.done
            }
        }
    }
    Text {
        id: label
        x: 50
        width: step.width - 50 - 78
        height: step.height
        text: step.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        color: step.done ? Theme.muted : Theme.ink
        font.pixelSize: Theme.typeLabel
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Pressable {
        id: remove
        objectName: "removeStep"
        destructive: true
        x: step.width - 72
        width: 72
        height: step.height
        radius: 14
        ringRadius: 12
        bodyColor: hovered ? Theme.accentSoft : "transparent"
        Accessible.name: RecordName.of("Remove", step.title, "step")
        onActivated: step.removed(step.index)

        Text {
            anchors.centerIn: parent
            text: "Remove"
            textFormat: Text.PlainText
            color: Theme.accentInk
            font.pointSize: Theme.points(13.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
