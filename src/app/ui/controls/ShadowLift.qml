import QtQuick
import QuillMark

// The hover lift of a HoverShadow, made at its card's first hover: it starts at rest and then
// follows the card, so that the first hover animates like every later one.
QtObject {
    id: lift

    required property HoverShadow shadow
    // 0 at rest, 1 lifted.
    property real value: 0

    Behavior on value {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : lift.shadow.liftDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }

    Component.onCompleted: lift.value = Qt.binding(() => lift.shadow.card.hovered ? 1 : 0)
}
