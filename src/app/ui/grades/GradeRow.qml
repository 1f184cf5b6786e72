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

    // The line above, 6 px, the card (its texts 8 px in) or the 44 px delete button, 6 px.
    implicitHeight: 1 + Math.max(Math.max(texts.implicitHeight, figures.implicitHeight) + 16, 44) + 12
    outlineRadius: 14
    // The keyboard ring outlines the card alone, its corners a little tighter than the tint's,
    // and a press turns the card alone, about its own centre.
    ringOver: card
    scaleOver: card
    ringRadius: 12
    Accessible.name: RecordName.of("Edit", row.title, "grade")

    // The card: every part of the row but the delete button and the line above.
    Rectangle {
        id: card
        x: 0
        y: 7
        width: row.width - 44 - 8
        height: row.height - 13
        radius: 14
        color: row.hovered && !remove.hovered ? Theme.track : "transparent"
        Accessible.ignored: true

        Column {
            id: texts
            x: 8
            y: (card.height - implicitHeight) / 2
            width: card.width - 8 - 12 - figures.width - 8
            spacing: 3
            // The badge and the title both start at the top of their line, the title's words
            // at the top of a box as tall as the line.
            Row {
                id: titleLine
                width: parent.width
                height: Math.max(badge.visible ? badge.height : 0, title.implicitHeight)
                spacing: 8
                // Hidden rather than made by a Repeater: a made badge, taken off its row as the row
                // is deleted, would anchor to a parent it no longer has.
                GradeKindBadge {
                    id: badge
                    visible: row.kindLabel.length > 0
                    kind: row.kindLabel
                }
                Text {
                    id: title
                    objectName: "gradeTitle"
                    width: parent.width - x
                    height: titleLine.height
                    verticalAlignment: Text.AlignTop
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
                font.pointSize: Theme.points(13.5)
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Column {
            id: figures
            x: card.width - 8 - width
            y: (card.height - implicitHeight) / 2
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
                font.pointSize: Theme.points(12.5)
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    IconButton {
        id: remove
        objectName: "deleteGrade"
        destructive: true
        x: row.width - 44
        y: 1 + (row.height - 1 - 44) / 2
        width: 44
        height: 44
        icon: IconKind.Trash
        iconSize: 17
        ink: Theme.muted
        fill: remove.hovered ? Theme.track : "transparent"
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
