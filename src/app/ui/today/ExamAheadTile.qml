import QtQuick
import QuillMark

// One countdown tile: the days left in large type, the exam's title and its class, or for the
// finals tile the finals date and how far the term has come.
Item {
    id: tile

    required property int index
    required property string countdown
    required property string unit
    required property string title
    required property string classLabel
    required property string taskId
    required property bool noTask
    required property int colour
    required property real progress

    signal open()

    height: 156

    PressButton {
        id: face
        objectName: "examTile"
        width: tile.width
        height: 156
        outlineRadius: 22
        // Theme.dark as the condition: the tint then follows the appearance as it turns, which a
        // call alone, or an unused read of it before the call, does not.
        bodyColor: tile.noTask ? Theme.accentWash
                               : Theme.classTint(tile.colour, Theme.dark)
        borderWidth: Theme.dark ? 1 : 0
        borderColor: hovered ? Theme.lineStrong : Theme.highlight
        // An exam without a title still says what it is; a class it lacks leaves no comma.
        Accessible.name: RecordName.of("", tile.title, tile.noTask ? "" : "Untitled exam") + ", "
                         + (tile.unit.length > 0 ? "in " + tile.countdown + " " + tile.unit
                                                 : tile.countdown)
                         + (tile.classLabel.length > 0 ? ", " + tile.classLabel : "")
        onActivated: tile.open()

        // Under the face and inside its press scale: a hover lifts it over 200 ms.
        HoverShadow {
            card: face
            restOffset: 0
            hoverOffset: 8
            restBlur: 0
            hoverBlur: 24
            liftDuration: 200
        }

        Column {
            x: 18
            width: tile.width - 36
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            spacing: 4

            Row {
                spacing: 5

                Text {
                    id: count
                    text: tile.countdown
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font.pixelSize: tile.unit.length > 0 ? 40 : 34
                    font.weight: 700
                    font.letterSpacing: -1
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    visible: tile.unit.length > 0
                    y: count.baselineOffset - baselineOffset
                    text: tile.unit
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font.pixelSize: 16
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
            }
            Text {
                width: parent.width
                height: Math.min(implicitHeight, 44)
                text: tile.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                clip: true
                color: Theme.ink
                font.pixelSize: Theme.typeRowTitle
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: tile.classLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.typeCaption
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ShareBar {
                objectName: "termProgress"
                visible: tile.noTask && tile.progress >= 0
                width: parent.width
                height: 4
                share: tile.progress
                leastDrawn: 0.03
                color: Theme.accentSoft
                fillColor: Theme.accentInk
                Accessible.name: "Term progress towards finals"
                Accessible.ignored: !visible
            }
        }
    }
}
