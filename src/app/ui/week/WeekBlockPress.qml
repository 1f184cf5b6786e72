import QtQuick
import QuillMark

// A Week block face's press scale (WeekBlockFace makes it at its first press): to 0.97 while
// held, back to 1 once let go, on the spring every control presses with.
NumberAnimation {
    property: "scale"
    duration: Theme.reduceMotion ? 0 : Theme.springDuration
    easing.type: Easing.Bezier
    easing.bezierCurve: Theme.springCurve
}
