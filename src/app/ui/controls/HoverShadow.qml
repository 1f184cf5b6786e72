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
    // 0 at rest, 1 lifted. The animation is made at the first hover: a page holds many cards,
    // and most are never hovered.
    property QtObject liftPart: null
    readonly property real lift: shadow.liftPart !== null ? (shadow.liftPart as ShadowLift).value
                                 : (shadow.liftDuration > 0 || !shadow.card.hovered ? 0 : 1)
    readonly property bool liftWanted: shadow.liftDuration > 0 && shadow.card.hovered
    onLiftWantedChanged: {
        if (!shadow.liftWanted || shadow.liftPart !== null)
            return
        // A lift whose file cannot be made leaves the card at rest.
        const maker = Qt.createComponent("ShadowLift.qml")
        shadow.liftPart = maker && maker.status === Component.Ready
                          ? maker.createObject(shadow, { shadow: shadow }) : null
    }
    property real offsetY: shadow.restOffset + shadow.lift * (shadow.hoverOffset - shadow.restOffset)

    objectName: "hoverShadow"
    z: -1
    visible: !Theme.dark
    x: -shadow.margin
    y: shadow.offsetY - shadow.margin
    width: shadow.card.width + 2 * shadow.margin
    height: shadow.card.height + 2 * shadow.margin
    radius: shadow.card.radius
    blur: shadow.restBlur + shadow.lift * (shadow.hoverBlur - shadow.restBlur)
    color: Theme.dark ? "transparent" : Theme.hairline
    Accessible.ignored: true
}
