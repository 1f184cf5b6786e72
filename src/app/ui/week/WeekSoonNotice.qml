import QtQuick
import QuillMark

// The notification-style card of a class that starts within the hour; choosing it dismisses the
// Week notices until the program ends.
Pressable {
    id: notice

    required property string title
    required property string detail

    implicitHeight: 64
    height: 64
    radius: 20
    bodyColor: Theme.glassStrong
    borderColor: Theme.highlight
    borderWidth: 1
    Accessible.name: notice.title + ". Dismiss"
    Accessible.ignored: !visible

    GradientBox {
        x: 12
        y: 12
        width: 38
        height: 40
        radius: 11
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        Icon {
            x: 10
            y: 11
            kind: IconKind.Bell
            size: 18
            color: Theme.white
        }
    }
    Column {
        x: 62
        y: 12 + (40 - height) / 2
        width: now.x - 12 - x
        Text {
            width: parent.width
            text: notice.title
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Text {
            width: parent.width
            text: notice.detail
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    Text {
        id: now
        x: notice.width - 12 - width
        y: 12
        height: 40
        verticalAlignment: Text.AlignVCenter
        text: "now"
        color: Theme.faint
        font.pixelSize: Theme.typeFine
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
