import QtQuick
import QuillMark

// The one interaction of every clickable control: press scale about the centre of the fixed
// height, optional hover tint, focus by Tab or click with its ring, activation by click, Space,
// Return or the accessibility default action (which leaves focus where it is). The scale is a
// transform, so the layout size never changes while pressed.
Item {
    id: control

    // Raised by a click, Space/Return while focused, or the accessibility default action.
    signal activated()

    // Body look; the placing screen sets these.
    property color bodyColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: height / 2
    // Hover tint (07% of tintColor); off for chips, toggles, links and icon buttons.
    property bool hoverTint: false
    property color tintColor: Theme.ink
    // Tint while held instead of while hovered.
    property bool tintWhilePressed: false
    // Height about whose middle the press scale turns; the control's own by default.
    property real originHeight: height
    property bool showFocusRing: true

    readonly property bool hovered: touch.containsMouse
    readonly property bool pressed: touch.pressed
    // Pointer position inside the control while hovered (tooltips place themselves by it).
    readonly property real pointerX: touch.mouseX
    readonly property real pointerY: touch.mouseY
    readonly property real pressScale: pressed ? 0.97 : 1.0
    default property alias content: body.data

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    // Disabled, it raises nothing, not even from assistive technology.
    Accessible.onPressAction: if (control.enabled) control.activated()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control.activated()
        }
    }

    Rectangle {
        id: body
        objectName: "pressableBody"
        width: control.width
        height: control.height
        radius: control.radius
        color: control.bodyColor
        border.color: control.borderColor
        border.width: control.borderWidth
        transform: Scale {
            origin.x: control.width / 2
            origin.y: control.originHeight / 2
            xScale: scaleValue.value
            yScale: scaleValue.value
        }

        QtObject {
            id: scaleValue
            property real value: control.pressScale
            Behavior on value {
                NumberAnimation {
                    duration: Theme.reduceMotion ? 0 : Theme.springDuration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: Theme.springCurve
                }
            }
        }

        // The tint and the ring are made only for controls that show them: a window holds
        // dozens of controls, and most never tint or take the keyboard. The loaders' inline
        // components read the control by id: this Qt cannot build a bound component in a loader.
        // An idle loader is hidden as well, which keeps it out of the scene graph: a moving list
        // of rows would otherwise carry two empty items per control through every frame.
        // qmllint disable unqualified
        Loader {
            anchors.fill: parent
            active: control.hoverTint
            visible: active
            sourceComponent: Rectangle {
                objectName: "pressableTint"
                radius: control.radius
                color: control.tintColor
                opacity: (control.tintWhilePressed ? control.pressed : control.hovered) ? 0.07 : 0
                Accessible.ignored: true
                Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 120 } }
            }
        }

        Loader {
            anchors.fill: parent
            z: 1
            active: control.showFocusRing && control.activeFocus
            visible: active
            sourceComponent: FocusOutline {
                objectName: "focusRing"
                radius: control.radius
            }
        }
        // qmllint enable unqualified
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        Accessible.ignored: true
        onClicked: {
            control.forceActiveFocus(Qt.MouseFocusReason)
            control.activated()
        }
    }
}
