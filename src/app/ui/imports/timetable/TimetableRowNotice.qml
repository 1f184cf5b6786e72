import QtQuick
import QuillMark

// A line under a review row's cells, its text starting where the cells start (50 px in).
Item {
    id: notice

    required property string text
    property bool strong: false
    // What of the notice is spoken as it appears, if anything; the notice is then not read where
    // it lies as well.
    property string spokenText

    implicitHeight: label.implicitHeight
    Accessible.ignored: true

    Text {
        id: label
        x: 50
        width: Math.max(0, notice.width - 50)
        text: notice.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: notice.strong ? Theme.dangerInk : Theme.muted
        font.pointSize: Theme.points(13.5)
        font.weight: notice.strong ? 600 : 400
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !notice.visible || notice.spokenText.length > 0
    }
    Announcement {
        message: notice.spokenText
    }
}
