import QtQuick
import QtQuick.Layouts
import QuillMark

// "Use example table": a 40 px tinted pill with the grid icon, as wide as its label plus 62 px.
Pressable {
    id: button

    readonly property real minimumWidth: Math.ceil(label.implicitWidth) + 62

    implicitWidth: minimumWidth
    implicitHeight: 40
    Layout.minimumWidth: minimumWidth
    Layout.maximumWidth: minimumWidth
    radius: 20
    originHeight: 40
    bodyColor: Theme.accentSoft
    hoverTint: true
    tintColor: Theme.accentInk
    Accessible.name: label.text

    Row {
        anchors.centerIn: parent
        spacing: 7

        Icon {
            objectName: "exampleIcon"
            anchors.verticalCenter: parent.verticalCenter
            kind: IconKind.Widgets
            size: 17
            color: Theme.accentInk
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: "Use example table"
            textFormat: Text.PlainText
            color: Theme.accentInk
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
