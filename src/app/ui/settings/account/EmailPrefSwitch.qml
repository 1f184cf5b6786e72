import QtQuick
import QuillMark

// One e-mail preference: the switch with its name, and what it sends under it.
Column {
    id: row

    required property emailPrefRow record
    required property int index

    signal toggled(int index)

    ToggleRow {
        width: row.width
        text: row.record.title
        checked: row.record.on
        Accessible.description: row.record.detail
        onActivated: row.toggled(row.index)
    }
    Text {
        width: row.width - 56
        text: row.record.detail
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pixelSize: Theme.typeCaption
        bottomPadding: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
