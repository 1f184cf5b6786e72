import QtQuick
import QuillMark

// Why the last add did not go through, in a tinted box that grows with the message, spoken as it
// appears.
Rectangle {
    id: notice

    property string text
    // Which refusal it is: the same words refused again at another add are told again.
    property int occasion: 0

    implicitHeight: message.implicitHeight + 20
    radius: 12
    color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, Theme.opacityToneWash)
    Accessible.ignored: true

    Text {
        id: message
        x: 12
        y: 10
        width: notice.width - 24
        text: notice.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.dangerInk
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        Accessible.ignored: true
    }
    Announcement {
        message: notice.text
        occasion: notice.occasion
    }
}
