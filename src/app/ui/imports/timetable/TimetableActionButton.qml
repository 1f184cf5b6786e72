import QtQuick
import QtQuick.Layouts
import QuillMark

// A 44 px pill of the timetable sheet's step actions: secondary (accent tint, accent label) or
// primary (accent gradient, white label). Disabled, it shows at half strength and takes no
// pointer, key or focus; its owner also ignores a screen reader's press then. An optional 17 px
// leading icon sits 7 px before the label; the button is then its label plus 62 px wide, 19 px
// on each side of the icon and label.
Pressable {
    id: button

    required property string label
    property bool primary: false
    property int icon: IconKind.None

    readonly property color ink: primary ? Theme.white : Theme.accentInk
    // From the label itself, not the row, which sizes itself only when it is next laid out.
    readonly property real minimumWidth: Math.ceil(labelText.implicitWidth)
                                         + (icon === IconKind.None ? 40 : 62)

    implicitWidth: minimumWidth
    implicitHeight: Theme.controlHeight
    Layout.minimumWidth: minimumWidth
    Layout.preferredWidth: minimumWidth
    Layout.minimumHeight: Theme.controlHeight
    Layout.maximumHeight: 44
    radius: Theme.radiusPill
    originHeight: 44
    opacity: enabled ? 1 : Theme.opacityDisabled
    bodyColor: primary ? "transparent" : Theme.accentSoft
    hoverTint: true
    tintColor: ink
    activeFocusOnTab: enabled
    Accessible.name: label
    // Hidden with the other step, it is not announced.
    Accessible.ignored: !visible
    // A hidden item keeps its keyboard focus: a button of the step just left must not act on
    // Space or Return.
    onVisibleChanged: if (!visible && activeFocus) focus = false

    GradientBox {
        visible: button.primary
        z: -1
        anchors.fill: parent
        radius: 22
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        Accessible.ignored: true
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 7

        Icon {
            visible: button.icon !== IconKind.None
            kind: button.icon
            size: 17
            color: button.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: labelText
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !button.visible
        }
    }
}
