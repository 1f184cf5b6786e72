import QtQuick
import QuillMark

// One ping: the class badge, the bold title with its muted detail, the unread dot and the age.
// Choosing it opens the task, or a new assignment for the class.
Pressable {
    id: row
    objectName: "pingRow"

    required property string tag
    required property string title
    required property string body
    required property string age
    required property int colour
    required property bool isNew
    required property int index

    implicitHeight: 56
    height: 56
    // Square rows inside the list's rounded card; only the keyboard's ring is rounded.
    radius: 0
    ringRadius: 12
    bodyColor: hovered ? Theme.glassStrong : "transparent"
    Accessible.name: row.title + " " + row.body + (row.isNew ? ", unread" : "") + ", " + row.age

    Rectangle {
        visible: row.index > 0
        width: row.width
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
    Rectangle {
        id: badge
        x: 16
        y: (row.height - 28) / 2
        width: Math.max(badgeText.implicitWidth + 16, 52)
        height: 28
        radius: 9
        color: row.colour >= 0 ? Theme.classTint(row.colour, Theme.dark) : Theme.track
        Accessible.ignored: true
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: row.tag
            color: row.colour >= 0 ? Theme.classInk(row.colour, Theme.dark) : Theme.muted
            font.pointSize: Theme.points(12.5)
            font.weight: 700
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Row {
        x: badge.x + badge.width + 12
        width: (row.isNew ? dot.x - 12 : ageText.x - 12) - x
        height: row.height
        spacing: 5
        clip: true
        Text {
            id: titleText
            width: Math.min(implicitWidth, parent.width)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: row.title
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: 15
            font.weight: row.isNew ? 700 : 500
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: Math.max(0, parent.width - titleText.width - 5)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: row.body
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.typeBody
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Rectangle {
        id: dot
        visible: row.isNew
        x: ageText.x - 12 - 8
        y: (row.height - 8) / 2
        width: 8
        height: 8
        radius: 4
        color: Theme.accentInk
        Accessible.ignored: true
    }
    Text {
        id: ageText
        x: row.width - 16 - 40
        width: 40
        height: row.height
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: row.age
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
