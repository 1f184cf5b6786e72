import QtQuick
import QtQuick.Layouts
import QuillMark

// The 40 px pill of the planning sections: filled with the accent gradient and a white label,
// or tinted with an accent-ink label; an optional 17 px icon 7 px before the label. As wide as
// its label plus 40 px, plus 62 px with an icon. A disabled pill is drawn at half opacity and
// takes neither focus, clicks nor its default action.
Pressable {
    id: pill

    property string text
    property int icon: IconKind.None
    property bool filled: false

    readonly property color ink: filled ? Theme.white : Theme.accentInk

    implicitHeight: 40
    height: 40
    implicitWidth: label.implicitWidth + (icon === IconKind.None ? 40 : 62)
    Layout.preferredWidth: implicitWidth
    Layout.minimumWidth: implicitWidth
    radius: 20
    bodyColor: filled ? "transparent" : Theme.accentSoft
    accentFill: filled
    hoverTint: true
    tintColor: ink
    opacity: enabled ? 1.0 : Theme.opacityDisabled
    Accessible.name: text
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
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
