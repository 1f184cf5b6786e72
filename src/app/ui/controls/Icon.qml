import QtQuick
import QuillMark

// The shared stroked icon: exactly `size` square in any layout, in the theme's ink by default.
IconShape {
    property real size: 20

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    color: Theme.ink
    Accessible.ignored: true
}
