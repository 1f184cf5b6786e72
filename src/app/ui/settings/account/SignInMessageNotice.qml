import QtQuick
import QuillMark

// The last sign-in or planner message in a red-tinted box, 10 px above and below its text,
// spoken once as it appears: it comes after a button that stays where the keyboard is.
Rectangle {
    id: notice

    property string message
    // Which message it is: the same words given again at another press are told again.
    property int occasion: 0

    implicitHeight: message === "" ? 0 : Math.ceil(messageText.implicitHeight) + 20
    radius: 12
    visible: message !== ""
    color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, Theme.opacityToneWash)
    Accessible.ignored: true

    Text {
        id: messageText
        objectName: "signInMessage"
        x: 12
        width: Math.max(0, notice.width - 24)
        anchors.verticalCenter: parent.verticalCenter
        text: notice.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pointSize: Theme.points(14)
        font.weight: 600
        Accessible.ignored: true
    }
    Announcement {
        message: notice.message
        occasion: notice.occasion
    }
}
