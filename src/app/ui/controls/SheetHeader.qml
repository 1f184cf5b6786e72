import QtQuick
import QuillMark

// A sheet's title with its round close button (tooltip "Close") at the right.
Item {
    id: header

    property string title

    signal closeActivated()

    implicitHeight: 40
    implicitWidth: titleText.implicitWidth + 52
    Accessible.ignored: true

    Text {
        id: titleText
        anchors.left: parent.left
        anchors.right: close.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: 22
        font.weight: 600
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    IconButton {
        id: close
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: IconKind.Close
        tip: "Close"
        onActivated: header.closeActivated()
    }
}
