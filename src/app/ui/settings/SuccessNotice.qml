import QtQuick
import QuillMark

// The green confirmation after a settings action went through: a 14 px check mark, 6 px, and
// a sentence, the mark centred on the whole (possibly wrapped) sentence. Every section's
// success line is this one, spoken as it appears.
Item {
    id: notice

    property string text
    // Which action's outcome it tells: a new one in the same words (a second save) is told too.
    property int occasion: 0

    readonly property real preferredWidth: 20 + Math.ceil(label.implicitWidth)

    implicitWidth: preferredWidth
    implicitHeight: Math.max(14, label.height)

    Icon {
        objectName: "noticeCheck"
        y: (notice.height - 14) / 2
        kind: IconKind.Check
        size: 14
        color: Theme.success
    }
    Text {
        id: label
        objectName: "noticeText"
        x: 20
        width: Math.max(0, notice.width - 20)
        anchors.verticalCenter: parent.verticalCenter
        text: notice.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.success
        font.pointSize: Theme.points(14)
        font.weight: 600
        Accessible.ignored: true
    }
    Announcement {
        message: notice.text
        occasion: notice.occasion
    }
}
