import QtQuick
import QuillMark

// The filled pill that opens the New menu; it is never selected.
PressButton {
    id: button

    property bool wide: true

    height: 48
    outlineRadius: 24
    Accessible.name: "New"

    GradientBox {
        anchors.fill: parent
        radius: 24
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
    }
    Row {
        anchors.centerIn: parent
        spacing: 8

        Icon {
            kind: 5
            size: 20
            color: Theme.white
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "newLabel"
            visible: button.wide
            height: 48
            verticalAlignment: Text.AlignVCenter
            text: "New"
            color: Theme.white
            font.pixelSize: 16
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
