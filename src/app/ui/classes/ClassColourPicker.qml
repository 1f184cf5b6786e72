pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The nine class colours as 44 px round chips, 4 px apart; the chosen one carries a ring.
// Picking only reports the index: the ring follows the rebuilt form.
Row {
    id: picker

    required property int selected

    signal picked(int index)

    readonly property var names: ["Amber", "Indigo", "Coral", "Teal", "Pink", "Violet", "Mint",
                                  "Ocean", "Slate"]

    spacing: 4

    Repeater {
        model: picker.names.length

        delegate: Pressable {
            id: chip

            required property int index
            readonly property bool chosen: picker.selected === index

            width: Theme.controlHeight
            height: Theme.controlHeight
            radius: Theme.radiusPill
            Accessible.name: picker.names[index] + " colour"
            Accessible.checkable: true
            Accessible.checked: chosen
            onActivated: picker.picked(chip.index)

            Rectangle {
                x: 3
                y: 3
                width: 38
                height: 38
                radius: 19
                color: "transparent"
                border.width: 2
                border.color: Theme.ink
                opacity: chip.chosen ? 1 : chip.hovered ? 0.3 : 0
                Accessible.ignored: true
                Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 150 } }
            }
            Rectangle {
                x: 8
                y: 8
                width: 28
                height: 28
                radius: 14
                color: chip.index < Theme.classColors.length ? Theme.classColors[chip.index] : "transparent"
                Accessible.ignored: true
            }
        }
    }
}
