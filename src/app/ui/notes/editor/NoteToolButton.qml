import QtQuick
import QtQuick.Layouts
import QuillMark

// A note tool under the body ("Study", "Undo tidy", "New page"): a 30 px tinted pill.
Pressable {
    id: tool

    property string text
    // What assistive technology reads; the label when empty.
    property string description

    implicitWidth: Math.ceil(label.implicitWidth) + 40
    implicitHeight: 30
    Layout.minimumWidth: implicitWidth
    Layout.maximumWidth: implicitWidth
    Layout.minimumHeight: 30
    Layout.maximumHeight: 30
    Layout.alignment: Qt.AlignTop
    radius: 15
    originHeight: 30
    bodyColor: Theme.accentSoft
    hoverTint: true
    tintColor: Theme.accentInk
    Accessible.name: description.length > 0 ? description : text
    Accessible.ignored: !visible
    // A button taken away keeps nothing, its focus included.
    onVisibleChanged: if (!visible && activeFocus) focus = false

    Text {
        id: label
        anchors.centerIn: parent
        text: tool.text
        textFormat: Text.PlainText
        color: Theme.accentInk
        font.pixelSize: 13
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !tool.visible
    }
}
