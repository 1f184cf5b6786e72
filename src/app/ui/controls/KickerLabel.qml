import QtQuick

import QuillMark
// A dot and a small spaced heading ("UP FIRST"); both colours come from the parent.
Item {
    id: kicker

    property string text
    property color markColor: "transparent"
    property color textColor: "transparent"

    implicitWidth: label.implicitWidth + 17
    implicitHeight: Math.max(label.implicitHeight, 9)
    Accessible.ignored: true

    Rectangle {
        objectName: "kickerDot"
        y: (kicker.height - 9) / 2
        width: 9
        height: 9
        radius: 4.5
        color: kicker.markColor
        Accessible.ignored: true
    }
    Text {
        id: label
        x: 17
        width: kicker.width - 17
        height: kicker.height
        verticalAlignment: Text.AlignVCenter
        text: kicker.text
        textFormat: Text.PlainText
        color: kicker.textColor
        font.pixelSize: Theme.typeKicker
        font.weight: 700
        font.letterSpacing: 1.2
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
