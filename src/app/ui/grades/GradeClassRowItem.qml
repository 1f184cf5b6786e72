import QtQuick
import QuillMark

// One class of the Grades page: its badge, name, grade count, percentage and letter. Choosing it
// (`activated`) shows the class in the panel.
PressButton {
    id: row

    required property string key
    required property string name
    required property string initials
    required property string countText
    required property string percentText
    required property string letter
    required property real bar
    required property bool selected
    required property int color

    height: 60
    outlineRadius: 14
    // The name, then each figure that is there ("\u2014" stands for none).
    function withPart(text: string, part: string): string {
        return part.length > 0 && part !== "\u2014" ? text + ", " + part : text
    }
    Accessible.name: withPart(withPart(withPart(row.name, row.countText), row.percentText), row.letter)
    Accessible.selected: row.selected

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: row.selected ? Theme.accentFaint : (row.hovered ? Theme.cardSunken : Theme.card)
        border.width: 1
        border.color: row.selected ? Theme.accentShade : Theme.line
    }
    Rectangle {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 10
        color: Theme.classTints[Math.max(0, Math.min(row.color, Theme.classTints.length - 1))]
        Text {
            anchors.centerIn: parent
            text: row.initials
            color: Theme.ink
            font.pixelSize: 13
            font.weight: 700
            textFormat: Text.PlainText
        }
    }
    Column {
        x: 60
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 60 - 110
        spacing: 2
        Text {
            width: parent.width
            text: row.name
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: 15
            font.weight: 600
            textFormat: Text.PlainText
        }
        Text {
            text: row.countText
            color: Theme.muted
            font.pixelSize: 12
            textFormat: Text.PlainText
        }
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.percentText + "  " + row.letter
        color: Theme.ink
        font.pixelSize: 15
        font.weight: 600
        textFormat: Text.PlainText
    }
}
