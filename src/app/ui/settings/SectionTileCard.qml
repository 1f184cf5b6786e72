import QtQuick
import QuillMark

// One section tile of the settings home: a tinted card with its icon at the top and, at the
// bottom, an optional large value (two colour swatches for Appearance), the title and an optional
// caption. Activating it asks the home to open its section.
Item {
    id: tile

    // id, title, caption, value, tint, icon
    required property var entry
    property bool selected: false

    signal activated()

    // Icon, the 10 px least gap, the lines at the bottom and the 18 px insets.
    readonly property real contentHeight: 20 + 2 + 10 + 2 + content.implicitHeight + 36
    // The dash drawn where there is no value yet is not heard: the caption says it in words.
    readonly property bool valueHeard: entry.value !== "" && entry.value !== "\u2014"
    readonly property string accessibleText: entry.title + (valueHeard ? ", " + entry.value : "")
                                             + (entry.caption !== "" ? ", " + entry.caption : "")

    function valueLength(text) { return Array.from(text).length }
    function focusCard() { card.forceActiveFocus(Qt.TabFocusReason) }

    Pressable {
        id: card
        objectName: "sectionTile_" + tile.entry.id
        width: tile.width
        height: tile.height
        radius: 22
        bodyColor: tile.entry.tint
        borderWidth: Theme.dark ? 1 : 0
        borderColor: Theme.dark ? (hovered ? Theme.white22 : Theme.highlight) : "transparent"
        Accessible.name: tile.accessibleText
        toggle: true
        Accessible.selectable: true
        Accessible.selected: tile.selected
        onActivated: tile.activated()

        // The shadow and the chosen tile's outline are inside the card, so that a press shrinks
        // them with it about its centre.
        HoverShadow {
            card: card
            restOffset: 0
            hoverOffset: 8
            restBlur: 0
            hoverBlur: 24
            liftDuration: 200
        }
        ChosenOutline {
            objectName: "tileHalo"
            z: -1
            radius: 26
            opacity: tile.selected ? 1 : 0
        }

        Icon {
            x: 18
            y: 18
            kind: tile.entry.icon
            size: 20
            color: Theme.accentInk
        }
        Column {
            id: content
            x: 18
            y: card.height - 18 - height
            width: card.width - 36
            spacing: 2

            Row {
                objectName: "tileSwatches"
                visible: tile.entry.id === "appearance"
                height: 34
                spacing: 6

                Rectangle {
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.ocean ? Theme.oceanBrand : Theme.pinkBrand
                    border.width: 2.5
                    border.color: Theme.white
                    Accessible.ignored: true
                }
                Rectangle {
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.dark ? Theme.nearBlack : Theme.paper
                    border.width: 1.5
                    border.color: Theme.lineStrong
                    Accessible.ignored: true
                }
            }
            Text {
                visible: tile.entry.value !== ""
                width: content.width
                text: tile.entry.value
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.ink
                font.pointSize: Theme.points(tile.valueLength(tile.entry.value) <= 6 ? 30 : 22)
                font.weight: 700
                font.letterSpacing: -0.6
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
            Text {
                width: content.width
                text: tile.entry.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.ink
                font.pointSize: Theme.points(15)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                visible: tile.entry.caption !== ""
                width: content.width
                text: tile.entry.caption
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.muted
                font.pointSize: Theme.points(13)
                font.weight: 500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
}
