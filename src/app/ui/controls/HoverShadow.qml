import QtQuick
import QuillMark

// The soft shadow of a card that is a Pressable, declared inside it: it lies under the card's
// fill and takes its press scale, and hovering lifts it (a longer offset, a wider blur). The
// dark appearance has none.
SoftShadow {
    id: shadow

    required property Pressable card
    property real restOffset: 6
    property real hoverOffset: restOffset
    property real restBlur: 14
    property real hoverBlur: 24
    // How long the lift takes; 0 switches at once.
    property int liftDuration: 0
    property real offsetY: shadow.card.hovered ? shadow.hoverOffset : shadow.restOffset

    objectName: "hoverShadow"
    z: -1
    visible: !Theme.dark
    x: -shadow.margin
    y: shadow.offsetY - shadow.margin
    width: shadow.card.width + 2 * shadow.margin
    height: shadow.card.height + 2 * shadow.margin
    radius: shadow.card.radius
    blur: shadow.card.hovered ? shadow.hoverBlur : shadow.restBlur
    color: Theme.dark ? "transparent" : Theme.hairline
    Accessible.ignored: true

    Behavior on offsetY {
        enabled: shadow.liftDuration > 0
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : shadow.liftDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }
    Behavior on blur {
        enabled: shadow.liftDuration > 0
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : shadow.liftDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }
}
