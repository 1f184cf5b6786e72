import QtQuick
import QuillMark

// The shared push button as the task form places it: filled for the main action, red-tinted
// for a delete, quiet otherwise.
PushButton {
    required property string label
    property bool primary: false
    property bool danger: false

    height: 40
    text: label
    fill: primary ? Theme.accent : danger ? Theme.dangerSoft : Theme.accentFaint
    ink: primary ? Theme.onAccent : danger ? Theme.dangerInk : Theme.accentInk
}
