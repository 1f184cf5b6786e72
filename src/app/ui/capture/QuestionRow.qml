pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One field the line left open: the question, and a chip for each answer under it.
Column {
    id: row

    required property string fieldLabel
    required property string prompt
    required property var options
    required property int field

    signal chooseOption(int field, int option)

    spacing: 8

    Text {
        width: row.width
        text: row.prompt
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.pixelSize: 14
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    OptionStrip {
        width: row.width
        height: 36
        visible: row.options.length > 0
        model: row.options
        fieldLabel: row.fieldLabel
        onPicked: (option) => row.chooseOption(row.field, option)
    }
}
