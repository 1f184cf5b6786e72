pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// One grade of the class panel: its kind badge and title over the date and weight, the score
// with its percentage, and a delete button. Choosing the row (`activated`) edits the grade.
PressButton {
    id: row
    objectName: "gradeRow"

    required property string key
    required property string title
    required property string kindLabel
    required property string detail
    required property string scoreText
    required property string percentText

    signal deleteGrade(string key)

    readonly property string deleteLabel: RecordName.of("Delete", row.title, "grade")

    implicitHeight: Math.max(texts.implicitHeight, figures.implicitHeight, 34) + 24
    outlineRadius: 14
    bodyColor: row.hovered ? Theme.inset : "transparent"
    Accessible.name: RecordName.of("Edit", row.title, "grade")

    Column {
        id: texts
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 10 - 12 - figures.width - 12 - remove.width - 6
        spacing: 3
        Row {
            width: parent.width
            spacing: 8
            // Hidden rather than made by a Repeater: a made badge, taken off its row as the row
            // is deleted, would anchor to a parent it no longer has.
            GradeKindBadge {
                visible: row.kindLabel.length > 0
                anchors.verticalCenter: parent.verticalCenter
                kind: row.kindLabel
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x
                text: row.title
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.typeRowTitle
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            text: row.detail
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Column {
        id: figures
        anchors.right: remove.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            anchors.right: parent.right
            text: row.scoreText
            color: Theme.ink
            font.pixelSize: 16
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            anchors.right: parent.right
            text: row.percentText
            color: Theme.muted
            font.pixelSize: Theme.typeFine
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    IconButton {
        id: remove
        objectName: "deleteGrade"
        destructive: true
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        height: 34
        icon: IconKind.Trash
        iconSize: 16
        ink: remove.hovered ? Theme.dangerInk : Theme.muted
        fill: remove.hovered ? Theme.dangerSoft : "transparent"
        tip: row.deleteLabel
        onActivated: row.deleteGrade(row.key)
    }
    // Each row's line above it, across the whole list; the panel closes the list with one more.
    Rectangle {
        objectName: "gradeRowLine"
        width: row.width
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
}
