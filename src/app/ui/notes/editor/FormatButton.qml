import QtQuick
import QuillMark

// A text command of the formatting toolbar. It never takes the keyboard: the body keeps its
// caret, and the command works on the body's remembered selection.
Item {
    id: button

    // The long name: what assistive technology reads (there is no tooltip).
    property string label
    // The short text drawn on the button.
    property string glyph
    property bool strong: false
    property bool italic: false
    property color glyphColor: Theme.ink

    signal activated()

    implicitWidth: Math.max(32, Math.ceil(glyphText.implicitWidth) + 14)
    implicitHeight: 32
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: button.activated()

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: touch.containsMouse ? Theme.track : "transparent"
        Accessible.ignored: true
    }
    Text {
        id: glyphText
        anchors.centerIn: parent
        text: button.glyph
        textFormat: Text.PlainText
        color: button.glyphColor
        font.pixelSize: 13
        font.weight: button.strong ? 750 : 600
        font.italic: button.italic
        lineHeight: 1.0
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        Accessible.ignored: true
        onClicked: button.activated()
    }
}
