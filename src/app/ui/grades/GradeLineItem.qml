import QtQuick
import QuillMark

// One grade of the shown class: choosing it (`activated`) opens the grade form; the cross asks
// to delete it.
PressButton {
    id: line

    required property string key
    required property string title
    required property string kindLabel
    required property string detail
    required property string scoreText
    required property string percentText

    signal deleteGrade(string key)

    height: 52
    outlineRadius: 12
    Accessible.name: line.title + ", " + line.scoreText

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: line.hovered ? Theme.cardSunken : Theme.card
    }
    Column {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: line.width - 12 - 160
        Text {
            width: parent.width
            text: line.title
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: 14
            font.weight: 600
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            text: line.kindLabel.length > 0 ? line.kindLabel + " · " + line.detail : line.detail
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: 12
            textFormat: Text.PlainText
        }
    }
    Text {
        anchors.right: remove.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: line.scoreText + "  " + line.percentText
        color: Theme.ink
        font.pixelSize: 14
        textFormat: Text.PlainText
    }
    PressButton {
        id: remove
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        Accessible.name: "Delete " + line.title
        onActivated: line.deleteGrade(line.key)
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: "\u00d7"
            color: remove.hovered ? Theme.dangerInk : Theme.muted
            font.pixelSize: 18
        }
    }
}
