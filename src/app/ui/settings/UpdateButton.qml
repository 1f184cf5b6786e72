import QtQuick
import QuillMark

// A pill button of the Updates card, as wide as its label plus 40. While an update check or
// download runs it is busy: dimmed, without its hover tint, and it does nothing, though a press
// still scales it.
Pressable {
    id: button

    property string text
    property bool gradient: false
    property color ink: Theme.accentInk

    width: label.implicitWidth + 40
    height: Theme.controlHeight
    radius: Theme.radiusPill
    opacity: busy ? Theme.opacityDisabled : 1
    bodyColor: gradient ? "transparent" : Theme.accentSoft
    hoverTint: true
    tintColor: ink
    Accessible.name: text

    GradientBox {
        visible: button.gradient
        anchors.fill: parent
        z: -1
        radius: 22
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        Accessible.ignored: true
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: button.ink
        font.pointSize: Theme.points(15)
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
