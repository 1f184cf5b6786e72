import QtQuick
import QuillMark

// The timetable sheet's notice: why the paste can't be read or added, or what to fix first,
// spoken as it appears.
Rectangle {
    id: notice

    required property string message

    implicitHeight: label.implicitHeight + 20
    radius: 12
    color: Qt.rgba(Theme.info.r, Theme.info.g, Theme.info.b, Theme.opacityToneWash)
    Accessible.ignored: true

    Text {
        id: label
        x: 12
        width: notice.width - 24
        anchors.verticalCenter: parent.verticalCenter
        text: notice.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.info
        font.pixelSize: Theme.typeSmallLabel
        font.weight: 600
        Accessible.ignored: true
    }
    Announcement {
        message: notice.message
    }
}
