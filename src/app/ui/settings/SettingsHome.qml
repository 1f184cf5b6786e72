import QtQuick
import QuillMark

// The settings list. For now it holds the profile card alone, which opens the Account section;
// the entry cards and the DATA & MORE rows come with the sections they open.
Item {
    id: home

    required property signInState record
    // The section shown as selected (the open one in a wide window, none in a narrow one).
    property string selectedSection

    signal openSection(string id)

    function focusProfileCard() { card.forceActiveFocus(Qt.TabFocusReason) }

    readonly property string name: record.draftUsername !== "" ? record.draftUsername : "Add your name"

    implicitHeight: card.height

    DropShadow {
        target: card
        offsetY: 12
        blur: 30
        radius: 26
        color: Theme.dark ? "transparent" : Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.28)
    }
    Rectangle {
        objectName: "profileCardHalo"
        x: -4
        y: -4
        width: card.width + 8
        height: card.height + 8
        radius: 30
        color: "transparent"
        border.width: 2.5
        border.color: Theme.ink
        opacity: home.selectedSection === "account" ? 1 : 0
        Accessible.ignored: true
        Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 150 } }
    }
    Pressable {
        id: card
        objectName: "profileCard"
        width: home.width
        height: 112
        radius: 26
        Accessible.name: "Account: " + home.record.accountName
        onActivated: home.openSection("account")

        GradientBox {
            anchors.fill: parent
            z: -1
            radius: 26
            angle: 135
            startColor: Theme.brandStrong
            endColor: Theme.brandDarkest
            Accessible.ignored: true
        }
        Rectangle {
            id: tile
            x: 22
            y: 24
            width: 64
            height: 64
            radius: 18
            color: Theme.white30
            Accessible.ignored: true

            Text {
                anchors.centerIn: parent
                text: home.record.initial
                textFormat: Text.PlainText
                color: Theme.white
                font.pointSize: Theme.points(24)
                font.weight: 700
                Accessible.ignored: true
            }
        }
        Column {
            x: tile.x + tile.width + 16
            width: Math.max(0, card.width - x - 52)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                width: parent.width
                text: home.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.white
                font.pointSize: Theme.points(22)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: home.record.accountName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.white82
                font.pointSize: Theme.points(14)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Icon {
            x: card.width - 40
            anchors.verticalCenter: parent.verticalCenter
            kind: IconKind.ChevronRight
            size: 20
            color: Theme.white
        }
    }
}
