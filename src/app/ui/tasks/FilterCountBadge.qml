import QtQuick
import QuillMark

// The number of active filters on the View options button.
Rectangle {
    id: badge

    required property int count

    width: 16
    height: 16
    radius: 8
    color: Theme.accent

    Text {
        anchors.centerIn: parent
        text: badge.count
        textFormat: Text.PlainText
        color: Theme.onAccent
        font.pixelSize: 10
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
