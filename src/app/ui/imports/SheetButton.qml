import QtQuick
import QuillMark

// The shared push button under its older name for a sheet still placing it: `primary` fills it
// with the accent gradient.
PushButton {
    id: button

    required property string label

    height: 40
    text: label
    fill: Theme.accentFaint
    ink: Theme.accentInk
}
