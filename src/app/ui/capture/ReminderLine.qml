import QtQuick
import QuillMark

// What reminder the draft will get, after a small bell. One line, never shortened.
Item {
    id: line

    property string text

    implicitWidth: 24 + label.implicitWidth
    implicitHeight: Math.max(16, label.implicitHeight)
    Accessible.ignored: true

    Icon {
        y: (line.height - 16) / 2
        kind: IconKind.Bell
        size: 16
        color: Theme.accent
    }
    Text {
        id: label
        x: 24
        height: line.height
        verticalAlignment: Text.AlignVCenter
        text: line.text
        textFormat: Text.PlainText
        color: Theme.muted
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: text.length === 0
    }
}
