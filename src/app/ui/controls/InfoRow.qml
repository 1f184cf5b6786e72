import QtQuick
import QuillMark

// A caption and its value side by side: the caption at its own width, the value in the rest,
// set to the right and wrapped there. Each text announces only itself.
Row {
    id: row

    property string caption
    property string value

    spacing: 16

    Text {
        id: captionText
        objectName: "infoCaption"
        text: row.caption
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "infoValue"
        width: Math.max(0, row.width - captionText.width - row.spacing)
        text: row.value
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Theme.typeDetail
        font.weight: 600
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        lineHeight: 1.0
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
