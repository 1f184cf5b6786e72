import QtQuick
import QuillMark

// A 32 px pill with an accent label in the week strip's header.
Pressable {
    id: button

    property string text
    property string description
    property color fill: Theme.accentSubtle

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    bodyColor: fill
    Accessible.name: description

    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: Theme.accentInk
        font.pointSize: Theme.points(13.5)
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
