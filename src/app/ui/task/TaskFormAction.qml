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
    primary: solid
    fill: danger ? Theme.dangerSoft : Theme.accentSoft
    ink: danger ? Theme.dangerInk : Theme.accentInk
}
