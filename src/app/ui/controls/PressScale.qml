import QtQuick
import QuillMark

// The press scale of a Pressable, made at its first press: it starts at rest and then follows
// the control, so that first press animates like every later one.
Scale {
    id: scale

    required property Pressable control
    property real value: 1.0

    origin.x: (scale.control.scaleOver !== null ? scale.control.scaleOver.width
                                                 : scale.control.width) / 2
    origin.y: (scale.control.scaleOver !== null ? scale.control.scaleOver.height
                                                 : scale.control.originHeight) / 2
    xScale: scale.value
    yScale: scale.value

    Behavior on value {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : Theme.springDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.springCurve
        }
    }

    Component.onCompleted: scale.value = Qt.binding(() => scale.control.pressScale)
}
