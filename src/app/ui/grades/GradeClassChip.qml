import QtQuick
import QuillMark

// A class of the grade form: chosen, it wears the class's own tint, colour and ink, so the
// form names the class in the colours the rest of the planner gives it.
Pressable {
    id: chip

    required property string label
    required property int colorIndex
    property bool selected: false

    // Theme.dark is read so that the class colours follow the appearance.
    readonly property color tint: Theme.classTint(colorIndex, Theme.dark)
    readonly property color ink: !selected ? Theme.muted
                                 : Theme.classInk(colorIndex, Theme.dark)

    implicitWidth: labelText.implicitWidth + 30
    height: 42
    radius: 13
    bodyColor: selected ? tint : hovered ? Theme.track : Theme.inset
    borderColor: selected ? Theme.classListColor(colorIndex) : "transparent"
    borderWidth: selected ? 2 : 0
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    Text {
        id: labelText
        objectName: "chipLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 30)
        text: chip.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: chip.ink
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 650
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
