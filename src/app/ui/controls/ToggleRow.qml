import QtQuick
import QuillMark

// A labelled on/off row with a 44 x 26 switch at its end; activation asks the owner to flip it.
Pressable {
    id: row

    property string text
    property bool checked: false

    implicitWidth: label.implicitWidth + 44 + 24
    implicitHeight: Theme.controlHeight
    radius: 12
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: indicator.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: Theme.typeLabel
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        id: indicator
        objectName: "toggleSwitch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 26
        radius: 13
        color: row.checked ? Theme.accent : Theme.chip
        Accessible.ignored: true
        Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 120 } }

        Rectangle {
            x: row.checked ? parent.width - width - 3 : 3
            y: 3
            width: 20
            height: 20
            radius: 10
            color: Theme.white
            Behavior on x { NumberAnimation { duration: Theme.reduceMotion ? 0 : 120 } }
        }
    }
}
