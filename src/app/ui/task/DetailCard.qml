import QtQuick
import QuillMark

// A card of the task sheet's body: a tinted rounded box with a bold title and its parts below,
// 18 px inside, 12 px apart.
Rectangle {
    id: card

    required property string heading
    default property alias content: parts.data
    readonly property real innerWidth: width - 36

    implicitHeight: parts.implicitHeight + 36
    radius: 18
    color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
    Accessible.ignored: true

    Column {
        id: parts
        x: 18
        y: 18
        width: card.innerWidth
        spacing: 12

        // A card with a title row of its own leaves the heading empty.
        Text {
            width: parts.width
            visible: card.heading.length > 0
            text: card.heading
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeBlockHeading
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
