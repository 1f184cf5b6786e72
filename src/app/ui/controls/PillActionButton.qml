import QtQuick
import QtQuick.Layouts
import QuillMark

// The action pill, 50 px tall with a 16 px label or 44 px with a 15 px one (a screen may give
// its own height and label size): a main action filled in ink, the others outlined on the card
// colour. Its width is its label plus 62 px (40 px without an icon), so a label that changes
// while it is shown ("Done" to "Done!") widens it and the pills after it move along.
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
    // The tall pill; false for the 44 px one.
    property bool tall: true
    readonly property int pillHeight: tall ? 50 : Theme.controlHeight
    // The label's size, where a screen gives its own.
    property real labelSize: tall ? 16 : Theme.typeLabel

    readonly property color ink: filled ? Theme.canvas : Theme.ink
    readonly property real minimumWidth: Math.ceil(label.implicitWidth)
                                         + (icon === IconKind.None ? 40 : 62)

    implicitWidth: minimumWidth
    implicitHeight: pillHeight
    Layout.minimumWidth: minimumWidth
    Layout.preferredWidth: minimumWidth
    Layout.maximumWidth: minimumWidth
    Layout.minimumHeight: pillHeight
    Layout.maximumHeight: pillHeight
    radius: pillHeight / 2
    originHeight: pillHeight
    bodyColor: filled ? Theme.ink : Theme.card
    borderColor: filled ? "transparent" : Theme.line
    borderWidth: filled ? 0 : 1
    hoverTint: true
    tintColor: ink
    Accessible.name: description.length > 0 ? description : text
    // Hidden, it is not announced.
    Accessible.ignored: !visible
    // A hidden item keeps its keyboard focus: a pill taken away must not act on Space or Return.
    onVisibleChanged: if (!visible && activeFocus) focus = false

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
            font.pixelSize: pill.labelSize
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
