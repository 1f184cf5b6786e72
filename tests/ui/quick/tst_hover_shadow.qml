import QtQuick
import QtTest
import QuillMark

// A card's hover shadow rests at its rest offset and blur, lifts to its hover ones while the
// pointer is over the card and comes back after, whether the lift is animated (its animation
// made at the first hover) or switches at once.
Item {
    id: root

    width: 400
    height: 300

    Pressable {
        id: animated
        x: 20
        y: 20
        width: 150
        height: 100
        radius: 20

        HoverShadow {
            id: animatedShadow
            card: animated
            restOffset: 3
            hoverOffset: 8
            restBlur: 8
            hoverBlur: 18
            liftDuration: 200
        }
    }
    Pressable {
        id: instant
        x: 220
        y: 20
        width: 150
        height: 100
        radius: 20

        HoverShadow {
            id: instantShadow
            card: instant
            restOffset: 6
            hoverOffset: 10
            restBlur: 14
            hoverBlur: 24
        }
    }

    TestCase {
        name: "HoverShadow"
        when: windowShown

        function cleanup() {
            mouseMove(root, 200, 280)
            tryCompare(animatedShadow, "lift", 0)
            tryCompare(instantShadow, "lift", 0)
        }

        function test_shadowsLiftWhileHoveredAndComeBack_data() {
            return [
                { tag: "animated", card: animated, shadow: animatedShadow, rest: [3, 8],
                  hover: [8, 18] },
                { tag: "at once", card: instant, shadow: instantShadow, rest: [6, 14],
                  hover: [10, 24] },
            ]
        }

        function test_shadowsLiftWhileHoveredAndComeBack(data) {
            compare(data.shadow.offsetY, data.rest[0])
            compare(data.shadow.blur, data.rest[1])
            mouseMove(data.card, 50, 50)
            tryCompare(data.shadow, "offsetY", data.hover[0])
            compare(data.shadow.blur, data.hover[1])
            mouseMove(root, 200, 280)
            tryCompare(data.shadow, "offsetY", data.rest[0])
            compare(data.shadow.blur, data.rest[1])
        }

        function test_theAnimatedLiftMovesThroughTheWayBetween() {
            // The first hover animates like every later one: from rest, not at once.
            mouseMove(animated, 50, 50)
            verify(animatedShadow.offsetY < 8, "lifted at once to " + animatedShadow.offsetY)
            tryVerify(() => animatedShadow.offsetY > 3 && animatedShadow.offsetY < 8)
            tryCompare(animatedShadow, "offsetY", 8)
        }

        function test_theInstantLiftMakesNoAnimation() {
            mouseMove(instant, 50, 50)
            compare(instantShadow.offsetY, 10)
            compare(instantShadow.liftPart, null)
        }
    }
}
