import QtQuick
import QtQuick.Layouts
import QuillMark

// A 50 px glass disc with an icon, in the Today header. Extra marks (the unread dot) go inside.
Pressable {
    id: button

    property int icon: IconKind.None
    property string description

    implicitWidth: 50
    implicitHeight: 50
    Layout.minimumWidth: 50
    Layout.maximumWidth: 50
    Layout.minimumHeight: 50
    Layout.maximumHeight: 50
    radius: 25
    bodyColor: hovered ? Theme.glassStrong : Theme.glass
    borderColor: Theme.highlight
    borderWidth: 1
    Accessible.name: description

    Icon {
        x: 15
        y: 15
        kind: button.icon
        size: 20
        color: Theme.ink
    }
}
