import QtQuick
import QuillMark

// The 44 px gradient pill that opens an online class in the browser.
Pressable {
    id: button

    property string text

    implicitWidth: label.implicitWidth + 40
    implicitHeight: Theme.controlHeight
    radius: Theme.radiusPill
    hoverTint: true
    tintColor: Theme.white
    Accessible.name: text + " (opens in your browser)"
    // Hidden, it is not announced.
    Accessible.ignored: !visible

    GradientBox {
        z: -1
        anchors.fill: parent
        radius: 22
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: Theme.white
        font.pixelSize: Theme.typeLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
