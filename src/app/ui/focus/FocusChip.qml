import QtQuick
import QuillMark

// A number chip of the focus setup (minutes, block length, rounds): the number over an optional
// unit line, the solid accent when chosen. Its row sets its width.
Pressable {
    id: chip

    required property int value
    property string unit
    property bool selected: false

    readonly property color ink: selected ? Theme.white : Theme.muted
    readonly property real contentWidth: Math.max(number.implicitWidth, unitLine.implicitWidth)

    implicitWidth: contentWidth
    height: 58
    radius: 14
    bodyColor: selected ? Theme.brandStrong : hovered ? Theme.track : Theme.inset
    Accessible.checkable: true
    Accessible.checked: selected

    Behavior on bodyColor {
        ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: chip.width
        Text {
            id: number
            objectName: "chipNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: String(chip.value)
            color: chip.ink
            font.pixelSize: 18
            font.weight: 700
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Text {
            id: unitLine
            objectName: "chipUnit"
            visible: chip.unit.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: chip.unit
            color: chip.ink
            font.pixelSize: 11
            font.weight: 500
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
