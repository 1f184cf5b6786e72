import QtQuick
import QuillMark

// One checklist step of the task form: a tick box, its title and a remove button.
Item {
    id: step

    required property int index
    required property string title
    required property bool done

    signal toggled(int index)
    signal removed(int index)

    height: 32

    PressButton {
        id: tick
        width: 22
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        outlineRadius: 6
        Accessible.role: Accessible.CheckBox
        Accessible.name: step.title
        Accessible.checkable: true
        Accessible.checked: step.done
        onActivated: step.toggled(step.index)

        Rectangle {
            anchors.fill: parent
            radius: 6
            color: step.done ? Theme.accent : Theme.card
            border.width: 1
            border.color: step.done ? Theme.accent : Theme.lineStrong
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: step.done
            text: "✓"
            color: Theme.onAccent
            font.pixelSize: 14
        }
    }
    Text {
        anchors.left: tick.right
        anchors.leftMargin: 10
        anchors.right: remove.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: step.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: step.done ? Theme.muted : Theme.ink
        font.strikeout: step.done
        font.pixelSize: 15
    }
    PressButton {
        id: remove
        width: 28
        height: 28
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        outlineRadius: 14
        Accessible.name: "Remove " + step.title
        onActivated: step.removed(step.index)

        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: "×"
            color: remove.hovered ? Theme.dangerInk : Theme.muted
            font.pixelSize: 18
        }
    }
}
