import QtQuick
import QuillMark

// One checklist step of the task sheet: a round tick and the step's text on a tinted row.
// Only the tick reacts: a button named by what it does ("Tick …" or "Untick …"), raising the
// step's place in the list.
Rectangle {
    id: row
    objectName: "checklistStep"

    required property int index
    required property string title
    required property bool done

    signal toggled(int index)

    implicitHeight: Math.max(44, label.implicitHeight)
    radius: 12
    color: Theme.inset
    Accessible.ignored: true

    Pressable {
        id: tick
        width: Theme.controlHeight
        height: Theme.controlHeight
        radius: Theme.radiusPill
        Accessible.role: Accessible.Button
        Accessible.name: (row.done ? "Untick " : "Tick ") + row.title
        Accessible.checkable: false
        onActivated: row.toggled(row.index)

        Rectangle {
            x: 10
            y: 10
            width: 24
            height: 24
            radius: 12
            color: row.done ? Theme.brand : "transparent"
            border.width: row.done ? 0 : 2
            border.color: Theme.classNeutral
            Accessible.ignored: true
            Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 200 } }

            CheckMark {
                x: 5
                y: 5
                visible: row.done
            }
        }
    }
    Text {
        id: label
        x: 46
        width: row.width - 46 - 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: row.done ? Theme.muted : Theme.ink
        font.pointSize: Theme.points(14.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
