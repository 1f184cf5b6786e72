import QtQuick
import QuillMark

// The timetable sheet's title and its round Close button at the top right. A title that needs
// two lines makes the header taller (up to 68 px) and leaves the button at the top.
Item {
    id: header

    signal close()

    implicitHeight: Math.max(40, title.height)
    Accessible.ignored: true

    Text {
        id: title
        width: header.width - 52
        height: Math.min(implicitHeight, 68)
        anchors.verticalCenter: parent.verticalCenter
        text: "Paste your timetable"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        maximumLineCount: 2
        verticalAlignment: Text.AlignVCenter
        color: Theme.ink
        font.pixelSize: 26
        font.weight: 700
        font.letterSpacing: -0.5
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    IconButton {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.top: parent.top
        icon: IconKind.Close
        ink: Theme.muted
        fill: hovered ? Theme.track : "transparent"
        tip: "Close"
        onActivated: header.close()
    }
}
