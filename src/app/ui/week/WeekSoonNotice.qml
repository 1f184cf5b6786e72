import QtQuick
import QuillMark

// The notification-style card of a class that starts within the hour; choosing it dismisses the
// Week notices until the program ends.
Pressable {
    id: notice

    required property string title
    // The class the title names, which is shortened where the title does not fit: the rest of
    // the title ("starts soon") stays whole after it.
    required property string className
    required property string detail

    readonly property string titleRest: notice.title.startsWith(notice.className)
                                        ? notice.title.slice(notice.className.length) : ""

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
        Item {
            width: parent.width
            height: titleLead.implicitHeight

            Text {
                id: titleLead
                objectName: "soonClassName"
                width: Math.max(0, Math.min(implicitWidth, parent.width - titleRest.implicitWidth))
                text: notice.titleRest !== "" ? notice.className : notice.title
                elide: Text.ElideRight
                color: Theme.ink
                font.pixelSize: Theme.typeSmallLabel
                font.weight: 600
                textFormat: Text.PlainText
                // The line is heard whole, as one text.
                Accessible.role: Accessible.StaticText
                Accessible.name: notice.title
                Accessible.ignored: !visible
            }
            Text {
                id: titleRest
                x: Math.min(titleLead.width, titleLead.contentWidth)
                visible: text !== ""
                text: notice.titleRest
                color: Theme.ink
                font.pixelSize: Theme.typeSmallLabel
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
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
