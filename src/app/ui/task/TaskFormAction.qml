import QtQuick
import QuillMark

// A 44 px pill button of the task sheets: soft (accent tint), solid (the accent gradient,
// white label) or delete (its own tint, with the trash icon).
PushButton {
    id: button

    required property string label
    property bool solid: false
    property bool danger: false

    text: label
    icon: danger ? IconKind.Trash : IconKind.None
    fill: solid ? "transparent" : danger ? Theme.dangerSoft : Theme.accentSoft
    ink: solid ? Theme.white : danger ? Theme.dangerInk : Theme.accentInk

    GradientBox {
        visible: button.solid
        z: -1
        anchors.fill: parent
        radius: 22
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        Accessible.ignored: true
    }
}
