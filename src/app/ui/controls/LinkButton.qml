import QtQuick
import QuillMark

// A text link: no body, accent text at its natural size.
Pressable {
    id: link

    property string text
    property real fontSize: 14

    implicitWidth: label.implicitWidth
    implicitHeight: Math.max(label.implicitHeight, 24)
    radius: 6
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        text: link.text
        textFormat: Text.PlainText
        color: Theme.accentInk
        font.pixelSize: link.fontSize
        font.weight: 600
        font.underline: link.hovered
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
