import QtQuick
import QtQuick.Layouts
import QuillMark

// A pill push button, 44 px (15 px label) or 40 px (14 px label) tall, with an optional leading
// icon; it is at least its label plus 40 px wide, or plus 62 px with an icon (the 17 px icon and
// its 7 px gap leave 19 px at each end). A disabled one turns grey (chip fill, muted label)
// whatever its `fill` and `ink`; a primary one (the accent gradient, a white label in both
// appearances), or one that keeps its colours, keeps its look and shows at half strength.
Pressable {
    id: button

    // The visible label.
    property string text
    // A fuller accessible description replacing the label for assistive technology.
    property string description
    // Leading icon; IconKind.None for a label-only button.
    property int icon: IconKind.None
    property real iconSize: 17
    // Label and icon colour; the hover tint is painted in it too.
    property color ink: Theme.ink
    property color fill: Theme.inset
    // The main action of its place: `fill` and `ink` give way to the accent gradient and white.
    property bool primary: false
    // The label's size, where a screen gives its own.
    property real labelSize: height < 42 ? Theme.typeSmallLabel : Theme.typeLabel
    // Disabled, it keeps `fill` and `ink` at half strength instead of turning grey.
    property bool keepsColours: primary

    // The colours painted now: `ink` and `fill`, or the greys while disabled.
    readonly property color shownInk: primary ? Theme.white
                                              : enabled || keepsColours ? ink : Theme.muted
    readonly property color shownFill: primary ? "transparent"
                                               : enabled || keepsColours ? fill : Theme.chip
    readonly property real contentWidth: content.implicitWidth
    readonly property real minimumWidth: label.implicitWidth + (icon === IconKind.None ? 40 : 62)

    implicitHeight: Theme.controlHeight
    implicitWidth: minimumWidth
    Layout.minimumWidth: minimumWidth
    Layout.preferredWidth: minimumWidth
    Layout.minimumHeight: implicitHeight
    Layout.maximumHeight: implicitHeight
    bodyColor: shownFill
    opacity: keepsColours && !enabled ? Theme.opacityDisabled : 1
    accentFill: primary
    hoverTint: true
    tintColor: shownInk
    Accessible.name: description.length > 0 ? description : text

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 7

        Icon {
            objectName: "buttonIcon"
            visible: button.icon !== IconKind.None
            kind: button.icon
            size: button.iconSize
            color: button.shownInk
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.shownInk
            font.pixelSize: button.labelSize
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
