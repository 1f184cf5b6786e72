pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The profile card's round avatar: the photo when there is one, else the initial, on a
// translucent disc inside a white ring that brightens while the card is hovered.
Item {
    id: avatar

    property url photoSource
    property bool hasPhoto: false
    property string initial
    property bool hovered: false

    width: 88
    height: 88

    Rectangle {
        anchors.fill: parent
        radius: 44
        color: "transparent"
        border.width: 3
        border.color: avatar.hovered ? Theme.white : Theme.white75
        Accessible.ignored: true
        Behavior on border.color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }
    }
    Rectangle {
        id: disc
        x: 6
        y: 6
        width: 76
        height: 76
        radius: 38
        // Light enough to show, dark enough for the white initial on the gradient's light end.
        color: Theme.white22
        Accessible.ignored: true

        Repeater {
            model: avatar.hasPhoto ? 1 : 0
            delegate: Image {
                width: 76
                height: 76
                sourceSize.width: 152
                sourceSize.height: 152
                source: avatar.photoSource
                fillMode: Image.PreserveAspectCrop
                cache: false
                Accessible.role: Accessible.Graphic
                Accessible.name: ""
            }
        }
        Repeater {
            model: avatar.hasPhoto ? 0 : 1
            delegate: Text {
                anchors.centerIn: parent
                text: avatar.initial
                textFormat: Text.PlainText
                color: Theme.white
                font.pointSize: Theme.points(28)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
