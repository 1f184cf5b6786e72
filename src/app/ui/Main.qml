import QtQuick
import QtQuick.Window

Window {
    width: 1100
    height: 720
    visible: true
    title: "QuillMark"
    Text {
        anchors.centerIn: parent
        text: "QuillMark"
        font.pixelSize: 28
    }
}
