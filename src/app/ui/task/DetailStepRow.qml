import QtQuick
import QuillMark

// One checklist step of the task sheet: a tick box and the step's title; activating it ticks or
// unticks the step.
PressButton {
    id: row

    required property string title
    required property bool done

    height: Math.max(36, label.implicitHeight + 12)
    outlineRadius: 10
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: done
    Accessible.name: title

    Rectangle {
        id: box
        width: 20
        height: 20
        radius: 6
        anchors.verticalCenter: parent.verticalCenter
        x: 6
        color: row.done ? Theme.accent : Theme.card
        border.width: row.done ? 0 : 2
        border.color: Theme.lineStrong
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: row.done
            text: "✓"
            color: Theme.onAccent
            font.pixelSize: 13
            font.weight: 700
        }
    }
    Text {
        id: label
        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: row.done ? Theme.faint : Theme.ink
        font.pixelSize: 15
        font.strikeout: row.done
    }
}
