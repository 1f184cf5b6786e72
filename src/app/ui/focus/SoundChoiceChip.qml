import QtQuick
import QuillMark

// One ambient sound of the focus setup. A chosen sound takes the accent with a white label;
// chosen silence a neutral fill with the ink label, so it never reads as a sound.
Pressable {
    id: chip

    required property focusSound sound
    property bool selected: false

    readonly property bool silent: sound.key.length === 0
    readonly property real minimumWidth: label.implicitWidth + 28

    implicitWidth: minimumWidth
    height: Theme.chipHeight
    radius: Theme.radiusChip
    bodyColor: selected ? (silent ? Theme.lineStrong : Theme.brandStrong)
                        : hovered ? Theme.track : Theme.inset
    // Dark mode only: the edge of glass that the other dark cards wear.
    borderColor: Theme.highlight
    borderWidth: !selected && Theme.dark ? 1 : 0
    Accessible.name: sound.detail.length > 0 ? sound.label + ", " + sound.detail : sound.label
    Accessible.checkable: true
    Accessible.checked: selected

    Behavior on bodyColor {
        ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
    }

    Text {
        id: label
        objectName: "chipLabel"
        anchors.centerIn: parent
        text: chip.sound.label
        color: chip.selected && !chip.silent ? Theme.white : Theme.ink
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
