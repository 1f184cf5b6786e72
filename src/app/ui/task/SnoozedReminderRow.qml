import QtQuick
import QuillMark

// The snoozed line with "Wake it", which ends the snooze at once.
Item {
    id: block

    required property string snoozedText

    signal wake()

    implicitHeight: Math.max(36, line.implicitHeight)

    PlanText {
        id: line
        width: block.width - wake.width - 10
        height: block.height
        verticalAlignment: Text.AlignVCenter
        text: block.snoozedText
        font.weight: 600
    }
    PlanPill {
        id: wake
        anchors.right: parent.right
        height: Theme.chipHeight
        implicitHeight: Theme.chipHeight
        radius: Theme.radiusChip
        text: "Wake it"
        onActivated: block.wake()
    }
}
