import QtQuick
import QuillMark

// Why the last save of the task form did not go through: a tinted box with the message, spoken
// as it appears.
Rectangle {
    id: notice

    required property string message
    // Which refusal it is: the same words refused again at another press are told again.
    property int occasion: 0
    // The task sheet's line under its actions is regular; the forms' boxes are bold.
    property int weight: 600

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
        lineHeight: 1.0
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
