import QtQuick
import QuillMark

// One class of the BY CLASS card: its badge, name and how many grades are logged, its average
// with the letter, and a bar filled to the average in the class colour. Choosing it
// (`activated`) shows the class in the panel; the chosen class's row is lit.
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

    implicitHeight: Math.max(31.5, names.implicitHeight, figures.implicitHeight) + 39
    outlineRadius: 18
    bodyColor: row.selected ? Theme.glassStrong : (row.hovered ? Theme.track : "transparent")
    // A class with no average (no letter) is heard as its words ("No grades yet"), not as the
    // dash drawn in the average's place.
    Accessible.name: row.name + ", " + (row.letter.length > 0 ? row.percentText + " " + row.letter : row.countText)
    Accessible.checkable: true
    Accessible.checked: row.selected

    Item {
        id: content
        x: 12
        y: 12
        width: row.width - 24
        height: row.height - 39

        ClassBadge {
            y: Math.max(0, (content.height - height) / 2)
            size: 56
            colorIndex: row.color
            text: row.initials
        }
        Column {
            id: names
            x: 68
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 68 - 12 - figures.width
            spacing: 2
            Text {
                width: parent.width
                text: row.name
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.typeRowTitle
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                text: row.countText
                color: Theme.muted
                font.pixelSize: Theme.typeCaption
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Column {
            id: figures
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                anchors.right: parent.right
                text: row.percentText
                color: Theme.ink
                font.pixelSize: 16
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                anchors.right: parent.right
                visible: row.letter.length > 0
                text: row.letter
                color: Theme.classInk(row.color, Theme.dark)
                font.pixelSize: 13
                font.weight: 700
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
    // The average as a bar in the class colour.
    Rectangle {
        x: 12
        y: row.height - 17
        width: row.width - 24
        height: 5
        radius: 2.5
        color: Theme.track
        Accessible.ignored: true
        Rectangle {
            width: parent.width * Math.max(0, Math.min(row.bar, 100)) / 100
            height: 5
            radius: 2.5
            color: Theme.dark, Theme.classListColor(row.color)
        }
    }
}
