import QtQuick
import QuillMark

// A planned item of a planning section (the work day, a study block): its text beside a 32 px
// "Remove" button at the row's top right. The row is at least 32 px and grows with its text.
Item {
    id: row

    required property string text
    // The button's accessible label, naming what it removes.
    required property string removeName
    property bool bold: false

    signal remove()

    implicitHeight: Math.max(32, label.implicitHeight)

    PlanText {
        id: label
        width: row.width - button.width - 8
        height: row.height
        verticalAlignment: Text.AlignVCenter
        text: row.text
        font.weight: row.bold ? 600 : 400
    }
    Pressable {
        id: button
        destructive: true
        anchors.right: parent.right
        width: caption.implicitWidth + 22
        height: 32
        radius: 16
        bodyColor: hovered ? Theme.accentSoft : "transparent"
        Accessible.name: row.removeName
        onActivated: row.remove()

        Text {
            id: caption
            anchors.centerIn: parent
            text: "Remove"
            textFormat: Text.PlainText
            color: Theme.accentInk
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
