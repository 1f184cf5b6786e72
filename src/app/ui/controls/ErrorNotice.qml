import QtQuick
import QuillMark

// Why the last action did not go through: the danger ink on its wash, 12 px in and 10 px above
// and below the words, which break inside a word longer than the box. It takes no room while it
// has nothing to say, and tells its words as they appear.
Rectangle {
    id: notice

    property string message
    // Which refusal it is: the same words refused again at another press are told again.
    property int occasion: 0
    // The task sheet's line under its actions is regular; every other notice is bold.
    property int weight: 600

    implicitHeight: message === "" ? 0 : Math.ceil(label.implicitHeight) + 20
    visible: message !== ""
    clip: true
    radius: 12
    color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, Theme.opacityToneWash)
    Accessible.ignored: true

    Text {
        id: label
        objectName: "errorNoticeText"
        x: 12
        width: Math.max(0, notice.width - 24)
        anchors.verticalCenter: parent.verticalCenter
        text: notice.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: Theme.typeSmallLabel
        font.weight: notice.weight
        Accessible.ignored: true
    }
    Announcement {
        message: notice.message
        occasion: notice.occasion
    }
}
