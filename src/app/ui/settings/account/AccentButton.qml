import QtQuick
import QtQuick.Layouts
import QuillMark

// The account card's 44 px pill: a label centred 20 px from each end, a 135° fill (the accent
// gradient by default; equal ends give a flat fill), a hover overlay and the shared press, focus
// and key behaviour. Disabled, it is dimmed and raises nothing, not even from assistive
// technology.
Pressable {
    id: button

    property string label
    property color fillStart: Theme.brandStrong
    property color fillEnd: Theme.brandDarkest
    property color labelColor: Theme.white
    property color overlayColor: Theme.white

    signal clicked()

    readonly property real naturalWidth: Math.ceil(labelText.implicitWidth) + 40

    implicitWidth: naturalWidth
    implicitHeight: Theme.controlHeight
    width: naturalWidth
    height: Theme.controlHeight
    Layout.minimumWidth: naturalWidth
    Layout.preferredWidth: naturalWidth
    Layout.minimumHeight: Theme.controlHeight
    Layout.maximumHeight: 44
    radius: Theme.radiusPill
    opacity: enabled ? 1 : Theme.opacityDisabled
    hoverTint: true
    tintColor: overlayColor
    Accessible.name: label
    onActivated: if (button.enabled) button.clicked()
    // A button disabled while it holds the focus must not act on Space or Return.
    onEnabledChanged: if (!enabled && activeFocus) focus = false

    GradientBox {
        anchors.fill: parent
        z: -1
        radius: 22
        angle: 135
        startColor: button.fillStart
        endColor: button.fillEnd
        Accessible.ignored: true
    }
    Text {
        id: labelText
        objectName: "accentLabel"
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        color: button.labelColor
        font.pointSize: Theme.points(15)
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
