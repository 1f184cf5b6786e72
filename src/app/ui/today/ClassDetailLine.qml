import QtQuick
import QuillMark

// One labelled fact of an open class row; the value wraps, the caption stays on its first line.
Row {
    id: line

    property string label
    property string value

    spacing: 14
    // The row itself says nothing; its two texts speak.
    Accessible.ignored: true

    Text {
        width: 76
        text: line.label
        textFormat: Text.PlainText
        color: Theme.faint
        font.pixelSize: Theme.typeCaption
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !line.visible
    }
    Text {
        width: Math.max(0, line.width - 90)
        text: line.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.ink
        font.pointSize: Theme.points(14.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !line.visible
    }
}
