import QtQuick
import QuillMark

// The 44 x 26 switch of a switch row: the accent track when on, a faded neutral one when off,
// the knob springing across. It only shows `on`; the row around it takes the input.
Rectangle {
    id: track

    property bool on: false

    objectName: "toggleSwitch"
    implicitWidth: 44
    implicitHeight: 26
    radius: 13
    color: track.on ? Theme.brandStrong
                    : Qt.rgba(Theme.classNeutral.r, Theme.classNeutral.g, Theme.classNeutral.b,
                              Theme.opacitySwitchOff)
    Accessible.ignored: true
    Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }

    Rectangle {
        objectName: "switchKnob"
        x: track.on ? 21 : 3
        y: 3
        width: 20
        height: 20
        radius: 10
        color: Theme.white
        Accessible.ignored: true
        Behavior on x {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : 200
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.springCurve
            }
        }
    }
}
