import QtQuick
import QuillMark

// The glass card a settings section stands on: translucent fill, 1 px light edge, a soft shadow
// in the light theme. With `fades` the section fades in each time it is built.
Item {
    id: frame

    property real radius: 24
    property bool fades: true
    property bool appeared: false

    opacity: !fades || appeared ? 1 : 0
    Behavior on opacity {
        enabled: frame.fades
        NumberAnimation {
            duration: Theme.reduceMotion ? 120 : 180
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }
    Component.onCompleted: appeared = true

    GlassCardShadow {
        target: card
        radius: frame.radius
    }
    Item {
        id: card
        anchors.fill: parent
        Accessible.ignored: true
    }
}
