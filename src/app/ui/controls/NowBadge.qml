import QtQuick
import QtQuick.Layouts
import QuillMark

// The green "NOW" pill of a class that is meeting right now: the word's width plus 9 px on each
// side, 22 px high, never stretched by a layout. Only the word is announced.
Rectangle {
    id: badge

    readonly property real pillWidth: Math.ceil(word.implicitWidth) + 18

    implicitWidth: pillWidth
    implicitHeight: 22
    width: pillWidth
    height: 22
    Layout.minimumWidth: pillWidth
    Layout.maximumWidth: pillWidth
    Layout.minimumHeight: 22
    Layout.maximumHeight: 22
    radius: 11
    color: Theme.okInk

    Text {
        id: word
        x: (badge.width - implicitWidth) / 2
        y: (badge.height - implicitHeight) / 2
        text: "NOW"
        textFormat: Text.PlainText
        color: Theme.onAccent
        font.pixelSize: 11
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: "NOW"
        // A badge its host hides is not announced.
        Accessible.ignored: !badge.visible
    }
}
