import QtQuick
import QuillMark

// The outline of a chosen card or option: 2.5 px of ink standing 4 px outside the item it is
// declared in, so that it takes that item's press scale; its opacity, which the item sets,
// fades in and out.
Rectangle {
    x: -4
    y: -4
    width: parent.width + 8
    height: parent.height + 8
    color: "transparent"
    border.width: 2.5
    border.color: Theme.ink
    Accessible.ignored: true
    Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 150 } }
}
