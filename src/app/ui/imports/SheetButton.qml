import QtQuick
import QuillMark

// The shared push button under its older name for a sheet still placing it: `primary` fills it
// with the accent.
PushButton {
    id: button

    required property string label
    property bool primary: false

    height: 40
    text: label
    fill: primary ? Theme.accent : Theme.accentFaint
    ink: primary ? Theme.onAccent : Theme.accentInk
}
