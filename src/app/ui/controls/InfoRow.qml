import QtQuick
import QuillMark

// A caption and its value side by side: the caption at its own width, the value in bold taking
// the rest, right-aligned and wrapping under itself. Each text announces only itself.
Item {
    id: row

    property string caption
    property string value

    implicitHeight: Math.max(captionText.implicitHeight, valueText.implicitHeight)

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
        id: valueText
        objectName: "infoValue"
        x: captionText.width + 16
        width: Math.max(0, row.width - x)
        text: row.value
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        color: Theme.ink
        font.pixelSize: Theme.typeDetail
        font.weight: 600
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
