import QtQuick
import QuillMark

// The 2 px keyboard-focus ring, unfilled, in the accent colour; callers set its radius.
Rectangle {
    color: "transparent"
    border.width: 2
    border.color: Theme.accentInk
    Accessible.ignored: true
}
