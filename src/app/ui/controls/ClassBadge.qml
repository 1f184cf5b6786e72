import QtQuick
import QuillMark

// A little book cover in a class's colour with the class's short text on it; a pure drawing
// with no accessible element of its own. An index outside the nine colours draws no colour.
Item {
    id: badge

    property int colorIndex: 0
    property string text
    property real size: 64

    readonly property color cover: Theme.classListColor(colorIndex)
    readonly property real coverHeight: size * 9 / 16

    width: size
    height: coverHeight
    implicitWidth: size
    implicitHeight: coverHeight
    Accessible.ignored: true

    // The shadow, back, pages, front with the class's tint, and the spine, drawn as one picture.
    BadgeCover {
        objectName: "badgeCover"
        x: -margin
        y: -margin
        width: badge.size + 2 * margin
        height: badge.coverHeight + 2 * margin
        cover: badge.cover
        tint: Qt.rgba(badge.cover.r, badge.cover.g, badge.cover.b, badge.cover.a > 0 ? 0.38 : 0)
        card: Theme.card
        pages: Theme.badgeInk
        shadow: Theme.badgeShadow
        spineShade: Theme.black16
    }
    Text {
        objectName: "badgeText"
        x: 11
        width: badge.size - 15
        y: (badge.coverHeight - 5 - height) / 2
        text: badge.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideNone
        clip: true
        maximumLineCount: 1
        color: Theme.ink
        font.pixelSize: badge.size >= 64 ? 12 : 11
        font.weight: 800
        Accessible.ignored: true
    }
}
