import QtQuick
import QuillMark

// A class meeting on the Week grid, a button the keyboard and a screen reader reach; choosing it
// opens its class card. A crowded week holds a thousand blocks, most of them wholly under a later
// one of their day, so a block is only this item until it is in sight: its face is made while it
// is not covered, or while it has the keyboard, when it is drawn over the others.
Item {
    id: block
    objectName: "weekBlock"

    required property string meetingKey
    required property string shortName
    required property string time
    required property string caption
    required property int day
    required property real offset
    required property real span
    required property bool joinable
    required property int color
    required property bool covered
    // Its place in the list, which is the order blocks are drawn in.
    property int drawnAt: 0

    property real columnWidth: 100
    readonly property bool inSight: !block.covered || block.activeFocus
    // Focus taken by a click shows no ring; the next key the block takes shows it.
    KeyFocusRule {
        id: focusRule
        control: block
    }

    signal openDetail(string meetingKey, int day)

    x: 40 + day * columnWidth + 2
    y: offset + 6
    width: columnWidth - 4
    height: span
    // Drawn in the list's order, each over those before it, whatever its place among its
    // siblings (which is the Tab order's); above them all while it has the keyboard.
    z: activeFocus ? 1 : drawnAt / (drawnAt + 1)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.name: block.caption
    Accessible.onPressAction: block.openDetail(block.meetingKey, block.day)
    Keys.onPressed: (event) => {
        focusRule.byPointer = false
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                block.openDetail(block.meetingKey, block.day)
        }
    }

    // The face reads the block by its id, which qmllint does not follow into a component.
    // qmllint disable unqualified
    Loader {
        id: face
        active: block.inSight
        sourceComponent: WeekBlockFace {
            width: block.width
            height: block.height
            shortName: block.shortName
            time: block.time
            joinable: block.joinable
            classColor: block.color
            ringShown: focusRule.shown
            onActivated: {
                focusRule.byPointer = true
                block.forceActiveFocus(Qt.MouseFocusReason)
                block.openDetail(block.meetingKey, block.day)
            }
        }
    }
    // qmllint enable unqualified
}
