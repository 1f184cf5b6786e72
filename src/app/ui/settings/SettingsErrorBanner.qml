import QtQuick
import QuillMark

// The message of the last settings action that failed, above every section, spoken as it appears.
Item {
    id: banner

    property string message
    // Which refusal it is: the same words refused again at another press are told again.
    property int occasion: 0

    implicitHeight: message === "" ? 0 : Math.ceil(messageText.implicitHeight) + 20
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, Theme.opacityToneWash)
        Accessible.ignored: true

        Text {
            id: messageText
            objectName: "settingsErrorText"
            x: 12
            width: Math.max(0, banner.width - 24)
            anchors.verticalCenter: parent.verticalCenter
            text: banner.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.dangerInk
            font.pointSize: Theme.points(14)
            font.weight: 600
            Accessible.ignored: true
        }
    }
    // The banner's own child: it comes and goes with the banner.
    Announcement {
        message: banner.message
        occasion: banner.occasion
    }
}
