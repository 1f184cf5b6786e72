import QtQuick
import QuillMark

// The sidebar's foot: the avatar (photo or initial) and, wide, the device and sync status.
PressButton {
    id: button

    property bool wide: true
    property bool selected: false
    required property string initials
    required property bool hasPhoto
    required property url photoUrl
    required property string profileName
    required property string syncTone
    required property string syncLabel

    height: 58
    outlineRadius: 18
    Accessible.name: "Profile and settings: " + deviceStatus.name + ", " + button.syncLabel
    toggle: true
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: button.selected ? Theme.accentSoft
                               : button.wide ? Theme.glassStrong : Qt.rgba(0, 0, 0, 0)
    }

    Rectangle {
        id: frame
        x: button.wide ? 8 : (button.width - width) / 2
        y: 8
        width: 42
        height: 42
        radius: 21
        color: Qt.rgba(0, 0, 0, 0)
        border.width: 1.5
        border.color: Theme.brand

        GradientBox {
            x: 3
            y: 3
            width: 36
            height: 36
            radius: 18
            angle: 135
            startColor: Theme.brandStrong
            endColor: Theme.brandDarkest

            Image {
                objectName: "avatarPhoto"
                visible: button.hasPhoto
                anchors.fill: parent
                sourceSize.width: 72
                sourceSize.height: 72
                source: button.hasPhoto ? button.photoUrl : ""
                fillMode: Image.PreserveAspectCrop
                cache: false
                // A picture without a name of its own: the button's name says whose profile it is.
                Accessible.role: Accessible.Graphic
                Accessible.name: ""
                Accessible.ignored: !visible
            }
            Text {
                objectName: "avatarInitials"
                visible: !button.hasPhoto
                anchors.centerIn: parent
                text: button.initials
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: 15
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                // Without a profile name there is no initial, and nothing to read.
                Accessible.ignored: !visible || text === ""
            }
        }
    }

    DeviceStatus {
        id: deviceStatus
        objectName: "deviceStatus"
        visible: button.wide
        x: frame.x + frame.width + 12
        y: 8
        width: button.width - x - 8
        height: 42
        profileName: button.profileName
        tone: button.syncTone
        syncLabel: button.syncLabel
    }
    // A failure the status comes to show is told as it comes, wherever the keyboard is: once,
    // not again at every tick that shows it still.
    Announcement {
        objectName: "syncFailureTold"
        message: button.syncTone === "danger" ? button.syncLabel : ""
    }
}
