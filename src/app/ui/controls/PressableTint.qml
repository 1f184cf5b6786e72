import QtQuick
import QuillMark

// The hover tint of a Pressable that has one, made the first time the pointer reaches it.
Rectangle {
    id: tint

    required property Pressable control

    objectName: "pressableTint"
    width: tint.control.width
    height: tint.control.height
    visible: tint.control.hoverTint
    radius: tint.control.radius
    color: tint.control.tintColor
    opacity: 0
    Accessible.ignored: true
    Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 120 } }

    Component.onCompleted: tint.opacity = Qt.binding(() =>
        tint.control.tinted ? Theme.opacityHoverTint : 0)
}
