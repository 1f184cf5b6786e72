import QtQuick
import QuillMark

// What a Week block shows while it is in sight: the class's tint with its colour stripe, short
// name and start time, a dot while it is the online class to join now, and the keyboard ring
// while its block has the keyboard. The block itself keeps the keyboard and is what a screen
// reader reads.
Pressable {
    id: face
    objectName: "weekBlockFace"

    required property string shortName
    required property string time
    required property bool joinable
    required property int color
    required property bool ringShown

    radius: 8
    activeFocusOnTab: false
    showFocusRing: false
    bodyColor: Theme.classTint(face.color)
    Accessible.ignored: true

    readonly property color ink: Theme.classInk(face.color)

    // The content is cut at the block's edge (a short meeting hides its time line); the fill is
    // not, so that its last, partly covered pixels stay.
    Item {
        width: face.width
        height: face.height
        clip: true

        Rectangle {
            width: 3
            height: face.height
            color: Theme.classListColor(face.color)
            Accessible.ignored: true
        }
        Text {
            id: name
            objectName: "weekBlockName"
            x: 9
            y: 6
            width: face.width - 15 - (face.joinable ? 10 : 0)
            text: face.shortName
            elide: Text.ElideRight
            color: face.ink
            font.pixelSize: 12
            font.weight: 700
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Rectangle {
            visible: face.joinable
            x: face.width - 12
            y: 6 + (name.implicitHeight - 6) / 2
            width: 6
            height: 6
            radius: 3
            color: Theme.brandStrong
            Accessible.ignored: true
        }
        Text {
            x: 9
            y: 6 + name.implicitHeight + 2
            width: face.width - 15
            text: face.time
            color: face.ink
            font.pointSize: Theme.points(10.5)
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    FocusOutline {
        objectName: "focusRing"
        anchors.fill: parent
        z: 1
        visible: face.ringShown
        radius: 8
    }
}
