import QtQuick
import QuillMark

// The blurred shadow of a rounded item; declare it just before the item it belongs to. With a
// card colour it draws the item's fill and border too, for an item that then draws none.
SoftShadow {
    property Item target
    property real offsetX: 0
    property real offsetY: 0

    x: target ? target.x - margin + offsetX : 0
    y: target ? target.y - margin + offsetY : 0
    width: target ? target.width + 2 * margin : 0
    height: target ? target.height + 2 * margin : 0
    cardOffset: Qt.point(-offsetX, -offsetY)
    Accessible.ignored: true
}
