import QtQuick
import QuillMark

// A 50 px round chevron button of the Week header, on the page's glass.
Pressable {
    id: button

    property int icon: IconKind.ChevronLeft
    property string label

    implicitWidth: 50
    implicitHeight: 50
    width: 50
    height: 50
    radius: 25
    bodyColor: hovered ? Theme.glassStrong : Theme.glass
    borderColor: Theme.highlight
    borderWidth: 1
    Accessible.name: label

    Icon {
        x: 15
        y: 15
        kind: button.icon
        size: 20
        color: Theme.ink
    }
}
