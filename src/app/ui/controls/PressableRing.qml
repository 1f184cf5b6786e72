import QtQuick
import QuillMark

// The keyboard ring of a Pressable, made the first time the control takes the keyboard.
FocusOutline {
    id: ring

    required property Pressable control

    objectName: "focusRing"
    anchors.fill: ring.control.ringOver ?? parent
    z: 1
    visible: ring.control.showFocusRing && ring.control.keyboardFocused
    radius: ring.control.ringRadius >= 0 ? ring.control.ringRadius : ring.control.radius
    color: ring.control.ringColor
    gapColor: ring.control.ringGapColor
}
