import QtQuick
import QuillMark

// The grouping option's switch: a 44 x 26 track with a white knob, right while `on`. It only
// shows the state; the option around it is what the user presses.
Rectangle {
    id: track

    required property bool on

    implicitWidth: 44
    implicitHeight: 26
    width: 44
    height: 26
    radius: 13
    color: on ? Theme.brandStrong
              : Qt.rgba(Theme.classNeutral.r, Theme.classNeutral.g, Theme.classNeutral.b, Theme.opacitySwitchOff)
    Accessible.ignored: true
    Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }

    Rectangle {
        objectName: "knob"
        x: track.on ? 21 : 3
        y: 3
        width: 20
        height: 20
        radius: 10
        color: Theme.white
        Behavior on x {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : 200
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.springCurve
            }
        }
    }
}
