import QtQuick
import QuillMark

// A pen of the formatting toolbar: a 16 px circle of the pen's colour in a 26 px cell.
Item {
    id: swatch

    property color colour
    property string label

    signal activated()

    implicitWidth: 26
    implicitHeight: 32
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: swatch.activated()

    Rectangle {
        x: 5
        y: 8
        width: 16
        height: 16
        radius: 8
        color: swatch.colour
        border.width: 1
        border.color: Theme.line
        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        Accessible.ignored: true
        onClicked: swatch.activated()
    }
}
