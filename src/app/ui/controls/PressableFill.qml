import QtQuick
import QuillMark

// The accent gradient a Pressable wears as its face (a primary button's), made once it is asked
// for; under the hover tint and the content.
GradientBox {
    id: fill

    required property Pressable control

    objectName: "primaryFill"
    width: fill.control.width
    height: fill.control.height
    visible: fill.control.accentFill
    radius: fill.control.radius
    angle: 135
    startColor: Theme.brandStrong
    endColor: Theme.brandDarkest
    Accessible.ignored: true
}
