import QtQuick
import QtQuick.Layouts
import QuillMark

// The 50 px action pill: a main action filled in ink, the others outlined on the card colour.
// Its width is its content plus 62 px (40 px without an icon), so a label that changes while it
// is shown ("Done" to "Done!") widens it and the pills after it move along.
Pressable {
    id: pill

    // The visible label; may change while the pill is shown.
    property string text
    // What assistive technology reads for the whole pill; the label when empty.
    property string description
    // Leading icon; IconKind.None for a label-only pill.
    property int icon: IconKind.None
    // Filled (the main action) or outlined.
    property bool filled: false

    readonly property color ink: filled ? Theme.canvas : Theme.ink
    readonly property real minimumWidth: Math.ceil(label.implicitWidth)
                                         + (icon === IconKind.None ? 40 : 62)

    implicitWidth: minimumWidth
    implicitHeight: 50
    Layout.minimumWidth: minimumWidth
    Layout.preferredWidth: minimumWidth
    Layout.maximumWidth: minimumWidth
    Layout.minimumHeight: 50
    Layout.maximumHeight: 50
    radius: 25
    originHeight: 50
    bodyColor: filled ? Theme.ink : Theme.card
    borderColor: filled ? "transparent" : Theme.line
    borderWidth: filled ? 0 : 1
    hoverTint: true
    tintColor: ink
    Accessible.name: description.length > 0 ? description : text

    Row {
        objectName: "pillContent"
        anchors.centerIn: parent
        spacing: 7

        Icon {
            objectName: "pillIcon"
            visible: pill.icon !== IconKind.None
            kind: pill.icon
            size: 17
            color: pill.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "pillLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textFormat: Text.PlainText
            color: pill.ink
            font.pixelSize: 16
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
