import QtQuick
import QuillMark

// The accent text button at the right of a Today section header; no fill, a 12 px ring.
Pressable {
    id: button

    property string text

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    radius: 12
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: Theme.accentInk
        font.pixelSize: Theme.typeLabel
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
