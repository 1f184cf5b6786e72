import QtQuick
import QuillMark

// The title of a task sheet (26 px, up to two lines, then cut with an ellipsis) and its round
// Close button at the top right.
Item {
    id: header

    required property string title

    signal closeActivated()

    implicitHeight: Math.max(40, heading.height)
    Accessible.ignored: true

    Text {
        id: heading
        width: header.width - 52
        height: Math.min(implicitHeight, 68)
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        maximumLineCount: 2
        lineHeight: 1.0
        color: Theme.ink
        font.pixelSize: 26
        font.weight: 700
        font.letterSpacing: -0.5
        Accessible.role: Accessible.Heading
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
        onActivated: header.closeActivated()
    }
}
