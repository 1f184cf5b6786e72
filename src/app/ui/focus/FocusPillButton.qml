import QtQuick
import QuillMark

// A pill of the focus screens: primary (the accent gradient, white label) or secondary (the
// accent tint, accent-ink label); its label plus 40 px wide at least, plus 62 with an icon.
Pressable {
    id: pill

    required property string text
    property bool primary: false
    property int icon: IconKind.None
    // What assistive technology reads; the label when empty.
    property string description

    readonly property color ink: primary ? Theme.white : Theme.accentInk

    // 20 px either side of a label alone, 19 beside an icon.
    implicitWidth: content.implicitWidth + (icon !== IconKind.None ? 38 : 40)
    implicitHeight: Theme.controlHeight
    radius: height / 2
    bodyColor: primary ? "transparent" : Theme.accentSoft
    accentFill: primary
    hoverTint: true
    tintColor: primary ? Theme.white : Theme.accentInk
    Accessible.name: description.length > 0 ? description : text
    Accessible.ignored: !visible

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 7
        Icon {
            visible: pill.icon !== IconKind.None
            anchors.verticalCenter: parent.verticalCenter
            kind: pill.icon
            size: 17
            color: pill.ink
        }
        Text {
            objectName: "focusPillLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.ink
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
