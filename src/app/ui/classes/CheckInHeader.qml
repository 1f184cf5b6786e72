import QtQuick
import QuillMark

// The centred head of a check-in step: the icon tile, the accent line when there is one, the
// bold title and the muted subtitle, each wrapping rather than cut.
Column {
    id: header

    property string eyebrow
    property string title
    property string subtitle
    // The title's text, which the sheet hands the keyboard to on opening.
    readonly property Item titleItem: titleText
    property int icon: IconKind.None
    property color tint: Theme.accentSoft
    property color ink: Theme.accentInk

    spacing: 10

    Item {
        width: header.width
        height: 68
        IconTile {
            objectName: "checkInTile"
            x: Math.max(header.width - 68, 0) / 2
            size: 68
            kind: header.icon
            tileColor: header.tint
            iconColor: header.ink
        }
    }
    Item { width: 1; height: 4 }
    Text {
        visible: header.eyebrow.length > 0
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: header.eyebrow
        color: Theme.accentInk
        font.pixelSize: Theme.typeKicker
        font.weight: 700
        font.letterSpacing: 0.8
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    // The sheet's heading, read where its words are drawn.
    Text {
        id: titleText
        objectName: "checkInTitle"
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: header.title
        color: Theme.ink
        font.pixelSize: 24
        font.weight: 700
        font.letterSpacing: -0.48
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Text {
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: header.subtitle
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Item { width: 1; height: 8 }
}
