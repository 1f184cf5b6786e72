import QtQuick
import QtQuick.Layouts
import QuillMark

// The outline icon (an IconKind) at any size and colour: exactly `size` square in any layout,
// in the theme's ink by default. Never exposed to assistive technology.
IconShape {
    property real size: 20

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Layout.minimumWidth: size
    Layout.maximumWidth: size
    Layout.preferredWidth: size
    Layout.minimumHeight: size
    Layout.maximumHeight: size
    Layout.preferredHeight: size
    color: Theme.ink
    Accessible.ignored: true
}
