import QtQuick
import QuillMark

// The Today page's first row: the profile disc, the greeting over the date line, and the
// light/dark switch with the recent pings button.
Item {
    id: header

    required property todayView view
    required property bool hasPhoto
    required property url photoUrl

    signal openProfile()
    signal toggleTheme()
    signal openPings()

    // Below this the page scrolls sideways instead of squeezing the header.
    readonly property real minimumWidth: 202 + Math.min(greeting.implicitWidth, 120)

    implicitHeight: Math.max(58, texts.implicitHeight)

    ProfileAvatarButton {
        objectName: "todayProfileButton"
        x: 0
        y: 0
        initials: header.view.initial
        hasPhoto: header.hasPhoto
        photoUrl: header.photoUrl
        onActivated: header.openProfile()
    }
    Column {
        id: texts
        x: 58 + 16
        width: Math.max(0, header.width - 58 - 16 - 16 - 112)
        y: (header.height - implicitHeight) / 2

        Text {
            id: greeting
            objectName: "greeting"
            width: texts.width
            text: header.view.greeting
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typePageTitle
            font.weight: 700
            font.letterSpacing: -0.68
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "dateLine"
            width: texts.width
            text: header.view.dateLine
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeSubtitle
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Row {
        x: header.width - 112
        y: Math.max(0, (header.height - 50) / 2)
        spacing: 12

        HeaderIconButton {
            objectName: "themeButton"
            icon: Theme.dark ? IconKind.Sun : IconKind.Moon
            description: Theme.dark ? "Switch to light mode" : "Switch to dark mode"
            onActivated: header.toggleTheme()
        }
        HeaderIconButton {
            objectName: "pingsButton"
            icon: IconKind.Bell
            description: header.view.pingsTitle
            onActivated: header.openPings()

            Rectangle {
                objectName: "unreadDot"
                visible: header.view.hasNewPings
                x: 28
                y: 12
                width: 9
                height: 9
                radius: 4.5
                color: Theme.accentInk
                border.width: 2
                border.color: Theme.glassStrong
                Accessible.ignored: true
            }
        }
    }
}
