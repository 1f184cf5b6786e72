import QtQuick
import QuillMark

// The body of a tooltip popup: one line of text, 9 px in from the sides and 6 px from top and
// bottom, on a 4 px rounded box with a hairline border.
Rectangle {
    id: body

    property string text

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 12
    radius: 4
    color: Theme.card
    border.width: 1
    border.color: Theme.line

    Text {
        id: label
        objectName: "tooltipText"
        x: 9
        y: 6
        width: body.width - 18
        text: body.text
        textFormat: Text.PlainText
        color: Theme.ink
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
