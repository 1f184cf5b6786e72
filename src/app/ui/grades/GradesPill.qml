import QtQuick
import QtQuick.Layouts
import QuillMark

// A pill button of the Grades screens: primary (the accent gradient, white label), secondary
// (the card with a line, ink label) or tinted (the soft accent, accent-ink label), with an
// optional 17 px icon 7 px before the label. It is as wide as its label plus 62 px with an icon
// (icon, gap and 19 px each side) or 40 px without. A disabled pill is drawn at half opacity
// (`disabledOpacity`) and takes neither focus, clicks nor its default action.
Pressable {
    id: pill

    property string text
    // What a screen reader reads; the label when empty.
    property string description
    property int icon: IconKind.None
    // "primary", "secondary" or "tinted".
    property string look: "tinted"
    property real labelSize: 15
    // Room on each side of the icon and label.
    property real sidePadding: icon === IconKind.None ? 20 : 19
    property real disabledOpacity: Theme.opacityDisabled

    property color ink: look === "primary" ? Theme.white
                                 : look === "secondary" ? Theme.ink : Theme.accentInk

    implicitHeight: Theme.controlHeight
    implicitWidth: Math.ceil(label.implicitWidth) + (icon === IconKind.None ? 0 : 24) + 2 * sidePadding
    Layout.preferredWidth: implicitWidth
    Layout.minimumWidth: implicitWidth
    Layout.preferredHeight: implicitHeight
    radius: height / 2
    bodyColor: look === "secondary" ? Theme.card : look === "tinted" ? Theme.accentSoft : "transparent"
    borderColor: look === "secondary" ? Theme.line : "transparent"
    borderWidth: look === "secondary" ? 1 : 0
    accentFill: look === "primary"
    hoverTint: true
    tintColor: ink
    activeFocusOnTab: enabled
    opacity: enabled ? 1.0 : disabledOpacity
    Accessible.name: description.length > 0 ? description : text
    Accessible.ignored: !visible

    Row {
        anchors.centerIn: parent
        spacing: 7

        Icon {
            visible: pill.icon !== IconKind.None
            kind: pill.icon
            size: 17
            color: pill.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            height: pill.height
            verticalAlignment: Text.AlignVCenter
            text: pill.text
            textFormat: Text.PlainText
            color: pill.ink
            // Half sizes (13.5) are kept: a pixel size would round them.
            font.pointSize: Theme.points(pill.labelSize)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !pill.visible
        }
    }
}
