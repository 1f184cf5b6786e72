import QtQuick
import QuillMark

// The outcome of the last action, in the success colour beside a check mark.
Row {
    id: line

    required property string text

    spacing: 8

    Icon {
        kind: IconKind.Check
        size: 16
        color: Theme.success
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "noticeText"
        width: line.width - 24
        text: line.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.success
        font.pixelSize: 14
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
