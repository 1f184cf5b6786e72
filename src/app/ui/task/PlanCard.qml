import QtQuick
import QuillMark

// The surface every planning section of the task sheet shares: a tinted 18 px card whose
// parts stack 12 px apart inside an 18 px inset, under a bold title with an optional trailing
// line. Its height follows the parts that are shown, at the width the sheet gives it.
Item {
    id: card

    required property string title
    // A short line at the title's right end (the exam's countdown); none when empty.
    property string trailing
    default property alias parts: stack.data

    implicitHeight: stack.implicitHeight + 36

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.track
        opacity: 0.55
        Accessible.ignored: true
    }
    Column {
        id: stack
        x: 18
        y: 18
        width: card.width - 36
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, trailingText.visible ? trailingText.implicitHeight : 0)

            Text {
                id: heading
                width: parent.width - (trailingText.visible ? trailingText.implicitWidth + 8 : 0)
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.typeBlockHeading
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: trailingText
                anchors.right: parent.right
                visible: card.trailing.length > 0
                text: card.trailing
                textFormat: Text.PlainText
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
}
