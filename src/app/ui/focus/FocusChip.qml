import QtQuick
import QuillMark

// A pill of the focus card: a choice (`choice`, selected or not) or an action; its text is its
// name.
PressButton {
    id: chip

    required property string label
    property bool choice: false
    property bool selected: false
    property bool primary: false

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 36
    outlineRadius: height / 2
    Accessible.name: chip.label
    Accessible.checkable: chip.choice
    Accessible.checked: chip.choice && chip.selected

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.primary ? Theme.accent
                            : chip.selected ? Theme.accentTint
                                            : chip.hovered ? Theme.accentFaint : Theme.cardSunken
        border.width: chip.selected && !chip.primary ? 1 : 0
        border.color: Theme.accentInk
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        color: chip.primary ? Theme.onAccent : chip.selected ? Theme.accentInk : Theme.ink
        font.pixelSize: 14
        font.weight: 600
        Accessible.ignored: true
    }
}
