import QtQuick
import QuillMark

// What a Week block shows while it is in sight: the class's tint with its colour stripe, short
// name and start time, a dot while it is the online class to join now, and the keyboard ring
// while its block has the keyboard. The block itself keeps the keyboard and is what a screen
// reader reads, so the face is only a fill that takes clicks and shrinks while pressed as every
// control does: a crowded week shows a hundred faces at once, too many for a full control each.
Rectangle {
    id: face
    objectName: "weekBlockFace"

    required property string shortName
    required property string time
    required property bool joinable
    required property int classColor
    required property bool ringShown

    // A click; the keyboard stays with the block.
    signal activated()

    radius: 8
    // Opaque in every appearance: where two meetings overlap, the later block covers the
    // earlier one's texts instead of letting them show through. Reading the flag makes the
    // binding follow the appearance.
    color: Theme.classTintSolid(face.classColor, Theme.dark)
    Accessible.ignored: true

    readonly property color ink: Theme.classInk(face.classColor, Theme.dark)

    // Shrinks while held, as every control does; the animation is made at the first press, as
    // a crowded week shows a hundred faces and the student presses few of them.
    property NumberAnimation press: null
    MouseArea {
        id: touch
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        Accessible.ignored: true
        onClicked: face.activated()
        onPressedChanged: {
            if (!face.press) {
                const maker = Qt.createComponent("WeekBlockPress.qml")
                if (maker.status !== Component.Ready) {
                    face.scale = touch.pressed ? 0.97 : 1.0
                    return
                }
                face.press = maker.createObject(face, { target: face }) as NumberAnimation
            }
            face.press.to = touch.pressed ? 0.97 : 1.0
            face.press.restart()
        }
    }

    // The content is cut at the block's edge (a short meeting hides its time line); the fill is
    // not, so that its last, partly covered pixels stay.
    Item {
        width: face.width
        height: face.height
        clip: true

        Rectangle {
            width: 3
            height: face.height
            color: Theme.classListColor(face.classColor)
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
    // The ring is made the first time its block has the keyboard: a crowded week shows many
    // faces and one ring.
    property Item ring: null
    function makeRing() {
        if (!face.ringShown || face.ring)
            return
        const maker = Qt.createComponent("FocusOutline.qml")
        if (maker.status === Component.Ready) {
            face.ring = maker.createObject(face, {
                objectName: "focusRing", radius: 8, z: 1,
                width: Qt.binding(() => face.width), height: Qt.binding(() => face.height),
                visible: Qt.binding(() => face.ringShown)
            })
        }
    }
    onRingShownChanged: face.makeRing()
    Component.onCompleted: face.makeRing()
}
