import QtQuick
import QuillMark

// A round-ended button of the undo toast: white wash on hover, press scale, focus ring.
Item {
    id: button

    signal activated()

    default property alias content: face.data
    readonly property bool hovered: mouse.containsMouse

    height: 44
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: button.activated()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            button.activated()
        }
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 22
        color: button.hovered ? Theme.toastHover : Qt.rgba(0, 0, 0, 0)
        scale: mouse.pressed ? 0.97 : 1.0
        Behavior on scale {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : Theme.springDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.springCurve
            }
        }

        FocusOutline {
            anchors.fill: parent
            radius: 22
            visible: button.activeFocus
            z: 1
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            button.forceActiveFocus(Qt.MouseFocusReason)
            button.activated()
        }
    }
}
