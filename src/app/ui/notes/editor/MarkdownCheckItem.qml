import QtQuick
import QuillMark

// A checklist item of a rendered note: the box (Space, Return or a click ticks it while the
// view allows) and its text. The box changes only when the rebuilt note arrives.
Item {
    id: item

    required property readerBlock block
    required property bool tickable
    property alias measured: itemText.measured
    readonly property real naturalWidth: itemText.x + itemText.implicitWidth
    readonly property real leastWidth: itemText.x + itemText.leastWidth

    signal linkClicked(string url)
    signal toggleCheck(int line)

    implicitHeight: Math.max(28, itemText.implicitHeight)

    Pressable {
        id: tickBox
        objectName: "tickBox"
        width: 28
        height: 28
        radius: 7
        showFocusRing: false
        enabled: item.tickable
        activeFocusOnTab: item.tickable
        // A box says its item: the text beside it is only seen.
        Accessible.role: Accessible.CheckBox
        Accessible.name: item.block.plain !== "" ? item.block.plain : "Checklist item"
        Accessible.checkable: true
        Accessible.checked: item.block.done
        onActivated: item.toggleCheck(item.block.line)

        Rectangle {
            x: 6
            y: 6
            width: 16
            height: 16
            radius: 5
            color: item.block.done ? Theme.brand : Theme.card
            border.width: item.block.done ? 0 : 1.8
            border.color: Theme.lineStrong
            Accessible.ignored: true

            // The 14 px mark drawn in an 11 px square, its stroke 2.4 px still.
            CheckMark {
                x: 2.5
                y: 2.5
                width: 11
                height: 11
                stroke: 2.4
                visible: item.block.done
            }
        }
        // Drawn inside the control's body, so it follows the control's focus, not its parent's.
        FocusOutline {
            objectName: "tickFocus"
            width: 28
            height: 28
            radius: 7
            visible: tickBox.keyboardFocused
        }
    }
    // A one-line item sits centred against the box.
    MarkdownText {
        id: itemText
        x: 32
        width: item.width - 32
        height: item.height
        verticalAlignment: TextEdit.AlignVCenter
        text: item.block.styled
        plainText: item.block.plain
        color: item.block.done ? Theme.faint : Theme.ink
        onLinkClicked: (url) => item.linkClicked(url)
    }
}
