import QtQuick
import QuillMark

// The import sheets' notice, in the danger tone: why the paste can't be read or added, or what
// to fix first, spoken as it appears.
Rectangle {
    id: notice

    required property string message
    // Which refusal it is: the same words refused again at another press are told again.
    property int occasion: 0

    implicitHeight: label.implicitHeight + 20
    radius: 12
    color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, Theme.opacityToneWash)
    Accessible.ignored: true

    Text {
        id: label
        x: 12
        width: notice.width - 24
        anchors.verticalCenter: parent.verticalCenter
        text: notice.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        Accessible.ignored: true
    }
    Announcement {
        message: notice.message
        occasion: notice.occasion
    }
}
