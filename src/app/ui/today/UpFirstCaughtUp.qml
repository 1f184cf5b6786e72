import QtQuick
import QuillMark

// What UP FIRST says when no open work is left.
Column {
    id: block

    spacing: 6

    KickerLabel {
        width: block.width
        text: "UP FIRST"
        markColor: Theme.success
        textColor: Theme.success
    }
    Text {
        width: block.width
        text: "You’re all caught up"
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Theme.typeTitle
        font.weight: 700
        font.letterSpacing: -0.44
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Text {
        width: block.width
        text: "Nothing open. Add work with New."
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
