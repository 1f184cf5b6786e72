import QtQuick
import QuillMark

// What the window's buttons share: activation by a click (focus first), by Return or Space
// while focused, or by the accessibility default action; the pointing hand; the press scale of
// the face (content and focus ring; the pointer's target keeps its size); and the focus ring
// while focused. Content goes below the ring.
Item {
    id: button

    signal activated()

    property real outlineRadius: 16
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    default property alias content: body.data

    activeFocusOnTab: true

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            button.activated()
        }
    }

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: button.activated()

    Item {
        anchors.fill: parent
        scale: button.pressed ? 0.97 : 1.0
        Behavior on scale {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : Theme.springDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.springCurve
            }
        }

        Item {
            id: body
            anchors.fill: parent
        }

        FocusOutline {
            anchors.fill: parent
            radius: button.outlineRadius
            visible: button.activeFocus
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
