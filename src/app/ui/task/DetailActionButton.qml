import QtQuick
import QuillMark

// The shared push button as the task sheet places it; `danger` colours it for an action that
// removes something.
PushButton {
    required property string label
    property bool danger: false

    height: 40
    text: label
    fill: danger ? Theme.dangerSoft : Theme.accentFaint
    ink: danger ? Theme.dangerInk : Theme.accentInk
}
