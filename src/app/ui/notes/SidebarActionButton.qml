import QtQuick
import QuillMark

// A button at the foot of the notes sidebar (and in the empty state): an icon and a label
// centred together, on the accent gradient (primary) or the accent tint. Its width is the label's
// plus 62 px, never under `minimumWidth`.
Pressable {
    id: button

    property string text
    property int icon: IconKind.None
    property bool primary: false
    property real fontSize: 15
    property real minimumWidth: 226
    // Room beside the label: 62 with an icon (17 + 7 + 19 on each side), 40 without.
    readonly property real sideRoom: icon === IconKind.None ? 40 : 62
    readonly property color labelColor: primary ? Theme.white : Theme.accentInk

    implicitWidth: Math.max(Math.ceil(label.implicitWidth) + sideRoom, minimumWidth)
    implicitHeight: Theme.controlHeight
    radius: height / 2
    bodyColor: primary ? "transparent" : Theme.accentSoft
    hoverTint: true
    tintColor: primary ? Theme.white : Theme.accentInk
    Accessible.name: text

    // Under the hover veil, over the body.
    GradientBox {
        z: -1
        anchors.fill: parent
        visible: button.primary
        radius: button.radius
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
    }
    Row {
        anchors.centerIn: parent
        spacing: 7

        Icon {
            visible: button.icon !== IconKind.None
            anchors.verticalCenter: parent.verticalCenter
            kind: button.icon
            size: 17
            color: button.labelColor
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.labelColor
            font.pixelSize: button.fontSize
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
