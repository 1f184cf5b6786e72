import QtQuick
import QuillMark

// One field the line left open: the question, and a chip for each answer under it.
Column {
    id: row

    required property string fieldLabel
    required property string prompt
    required property var options
    required property int field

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
    HorizontalStrip {
        width: row.width
        height: 36
        visible: row.options.length > 0
        model: row.options
        delegate: ChoiceChip {
            id: option
            required property string modelData
            required property int index
            text: option.modelData
            checkable: false
            Accessible.name: row.fieldLabel + ": " + option.modelData
            onActivated: CaptureActions.captureChooseOption(row.field, option.index)
        }
    }
}
