import QtQuick
import QuillMark

// A class notebook as a cover in its colour: a darker spine, the initials on a white label, the
// name and how many notes it holds ("Empty" for none; the label says "0 notes"). Its texts are
// dark on every class colour, which are all pale.
Pressable {
    id: tile

    required property string name
    required property string initials
    required property int colorIndex
    required property int noteCount

    readonly property string countLabel: noteCount === 1 ? "1 note" : noteCount + " notes"

    implicitHeight: 168
    radius: 22
    bodyColor: Theme.classListColor(tile.colorIndex)
    // The accent ring would not stand out on a class colour.
    ringColor: Theme.focusRingOnColour
    ringGapColor: Theme.focusGapOnColour
    Accessible.name: RecordName.of("Show notes for", name, "this class") + ", " + countLabel

    HoverShadow {
        card: tile
        restOffset: 3
        hoverOffset: 8
        restBlur: 8
        hoverBlur: 18
        liftDuration: 200
    }

    // The spine: the tile's own rounded left edge, cut 14 px wide, so it keeps the corners.
    Item {
        width: 14
        height: tile.height
        clip: true
        Accessible.ignored: true

        Rectangle {
            width: tile.width
            height: tile.height
            radius: tile.radius
            color: Theme.black10
        }
    }
    Column {
        x: 30
        y: 18
        width: tile.width - 48
        height: tile.height - 36
        spacing: 4

        Rectangle {
            width: initialsText.implicitWidth + 18
            height: 26
            radius: 8
            color: Theme.white92

            Text {
                id: initialsText
                objectName: "coverInitials"
                anchors.centerIn: parent
                text: tile.initials
                textFormat: Text.PlainText
                color: Theme.charcoal
                font.pixelSize: 13
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            width: 1
            height: Math.max(0, parent.height - 26 - nameText.height - countText.height - 12)
        }
        Text {
            id: nameText
            objectName: "coverName"
            width: parent.width
            text: tile.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            height: Math.min(implicitHeight, 48)
            color: Theme.charcoal
            font.pixelSize: 18
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: countText
            objectName: "coverCount"
            width: parent.width
            text: tile.noteCount === 0 ? "Empty" : tile.countLabel
            textFormat: Text.PlainText
            color: Theme.charcoal
            font.pixelSize: 14
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
