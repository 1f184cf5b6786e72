import QtQuick
import QuillMark

// A caption and its value side by side; each text announces only itself.
Row {
    id: row

    property string caption
    property string value
    property real captionWidth: 96

    spacing: 12

    Text {
        objectName: "infoCaption"
        width: row.captionWidth
        text: row.caption
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "infoValue"
        width: row.width - row.captionWidth - row.spacing
        text: row.value
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Theme.typeDetail
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
