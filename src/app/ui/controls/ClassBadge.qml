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

    DropShadow {
        target: back
        offsetX: 1
        offsetY: 3
        blur: 4
        radius: 4
        color: Theme.badgeShadow
    }
    Rectangle {
        id: back
        objectName: "badgeBack"
        width: badge.size
        height: badge.coverHeight
        radius: 4
        color: badge.cover
    }
    Rectangle {
        objectName: "badgePages"
        x: 6
        y: 5
        width: badge.size - 8
        height: badge.coverHeight - 7
        radius: 2
        color: Theme.badgeInk
    }
    Rectangle {
        id: front
        width: badge.size
        height: badge.coverHeight - 5
        radius: 4
        color: Theme.card

        Rectangle {
            objectName: "badgeTint"
            anchors.fill: parent
            radius: 4
            color: Qt.rgba(badge.cover.r, badge.cover.g, badge.cover.b, badge.cover.a > 0 ? 0.38 : 0)
            border.width: 1
            border.color: badge.cover
        }
        Text {
            objectName: "badgeText"
            x: 11
            width: badge.size - 15
            y: (front.height - height) / 2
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
    Rectangle {
        width: 7
        height: badge.coverHeight - 5
        radius: 2
        color: badge.cover

        Rectangle {
            anchors.fill: parent
            radius: 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.black16 }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1; color: Theme.black16 }
            }
        }
    }
}
