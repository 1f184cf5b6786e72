import QtQuick
import QuillMark

// The 44 px pill of the note editor's first row: tinted (Edit/Preview) or filled with the accent
// gradient (Save). Its width is its label plus 62 px.
Pressable {
    id: pill

    property string text
    property int icon: IconKind.None
    property bool filled: false

    readonly property color ink: filled ? Theme.white : Theme.accentInk
    readonly property real minimumWidth: Math.ceil(label.implicitWidth) + 62

    implicitWidth: minimumWidth
    implicitHeight: Theme.controlHeight
    radius: Theme.radiusPill
    originHeight: 44
    bodyColor: filled ? "transparent" : Theme.accentSoft
    hoverTint: true
    tintColor: filled ? Theme.white : Theme.accentInk
    Accessible.name: text

    GradientBox {
        visible: pill.filled
        z: -1
        anchors.fill: parent
        radius: 22
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        Accessible.ignored: true
    }
    Row {
        anchors.centerIn: parent
        spacing: 7

        IconShape {
            y: (44 - 17) / 2
            width: 17
            height: 17
            visible: pill.icon !== IconKind.None
            kind: pill.icon
            color: pill.ink
        }
        Text {
            id: label
            height: Theme.controlHeight
            text: pill.text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            color: pill.ink
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
