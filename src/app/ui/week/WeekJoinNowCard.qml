import QtQuick
import QuillMark

// The banner of an online class that can be joined now: its name and status, the join pill and
// the round Dismiss button.
Rectangle {
    id: card

    required property string className
    required property string status
    required property string joinLabel

    signal join()
    signal dismiss()

    implicitHeight: 68
    height: 68
    radius: 20
    color: Theme.glassStrong
    border.width: 1
    border.color: Theme.highlight
    Accessible.role: Accessible.Grouping
    Accessible.name: card.className + ", " + card.status
    Accessible.ignored: !visible

    Column {
        x: 16
        y: 12
        width: joinButton.x - 12 - x
        height: Theme.controlHeight
        Item { width: 1; height: (44 - title.implicitHeight - statusLine.implicitHeight) / 2 }
        Text {
            id: title
            width: parent.width
            text: card.className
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
            id: statusLine
            width: parent.width
            text: card.status
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    Pressable {
        id: joinButton
        x: closeButton.x - 12 - width
        y: 12
        width: joinText.implicitWidth + 40
        height: Theme.controlHeight
        radius: Theme.radiusPill
        hoverTint: true
        tintColor: Theme.white
        Accessible.name: card.joinLabel + " (opens in your browser)"
        Accessible.ignored: !visible
        onActivated: card.join()

        GradientBox {
            anchors.fill: parent
            radius: 22
            angle: 135
            startColor: Theme.brandStrong
            endColor: Theme.brandDarkest
        }
        Text {
            id: joinText
            anchors.centerIn: parent
            text: card.joinLabel
            color: Theme.white
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    Pressable {
        id: closeButton
        x: card.width - 12 - 44
        y: 12
        width: Theme.controlHeight
        height: Theme.controlHeight
        radius: Theme.radiusPill
        bodyColor: hovered ? Theme.track : "transparent"
        Accessible.name: "Dismiss"
        Accessible.ignored: !visible
        onActivated: card.dismiss()

        Icon {
            x: 14
            y: 14
            kind: IconKind.Close
            size: 16
            color: Theme.muted
        }
        TooltipArea {
            anchors.fill: parent
            text: "Dismiss"
            shown: closeButton.hovered
            pointerX: closeButton.pointerX
            pointerY: closeButton.pointerY
        }
    }
}
