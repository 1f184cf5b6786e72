import QtQuick
import QuillMark

// One class of a past term: its badge, name, grade count with the average, and letter.
// Choosing it (`activated`) shows the class in the panel.
PressButton {
    id: row

    required property string key
    required property string name
    required property string initials
    required property string countText
    required property string letter
    required property bool selected
    required property int color

    implicitHeight: Math.max(27, texts.implicitHeight, letterText.implicitHeight) + 20
    outlineRadius: 14
    bodyColor: row.selected ? Theme.glassStrong : (row.hovered ? Theme.track : "transparent")
    Accessible.name: row.name + ", " + row.letter
    Accessible.checkable: true
    Accessible.checked: row.selected

    ClassBadge {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        size: 48
        colorIndex: row.color
        text: row.initials
    }
    Column {
        id: texts
        x: 70
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 70 - 12 - letterText.width - 10
        spacing: 2
        Text {
            width: parent.width
            text: row.name
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: Theme.typeDetail
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            text: row.countText
            color: Theme.faint
            font.pixelSize: Theme.typeFine
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Text {
        id: letterText
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.letter
        color: Theme.muted
        font.pixelSize: 14
        font.weight: 600
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
