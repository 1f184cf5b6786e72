import QtQuick
import QuillMark

// The 58 px profile disc of the Today header: the photo, or the initials on the accent
// gradient.
Pressable {
    id: button

    property string initials
    property bool hasPhoto: false
    property url photoUrl

    implicitWidth: 58
    implicitHeight: 58
    radius: 29
    Accessible.name: "Profile"

    GradientBox {
        z: -1
        anchors.fill: parent
        radius: 29
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
    }
    Image {
        objectName: "todayAvatarPhoto"
        visible: button.hasPhoto
        anchors.fill: parent
        sourceSize.width: 116
        sourceSize.height: 116
        source: button.hasPhoto ? button.photoUrl : ""
        fillMode: Image.PreserveAspectCrop
        cache: false
        // The button's name says whose profile this is: the photo adds nothing to read.
        Accessible.ignored: true
    }
    Text {
        objectName: "todayAvatarInitials"
        visible: !button.hasPhoto
        anchors.centerIn: parent
        text: button.initials
        textFormat: Text.PlainText
        color: Theme.white
        font.pixelSize: 22
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible || text === ""
    }
}
