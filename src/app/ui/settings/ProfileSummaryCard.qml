import QtQuick
import QuillMark

// The accent card at the top of the settings home: avatar, name, the sync-and-classes line and
// the term panel, stacked in the two-pane page and in one row in the single column. Activating
// it opens the Account section; its "Set dates" opens the term settings.
Item {
    id: summary

    required property signInState record
    property url photoSource
    property bool hasPhoto: false
    property bool wide: false
    property bool selected: false

    signal activated()
    signal setDates()

    function focusCard() { card.forceActiveFocus(Qt.TabFocusReason) }

    readonly property string name: record.username !== "" ? record.username : "Add your name"
    readonly property string label: "Your profile: "
                                    + (record.username !== "" ? record.username : "no name yet")
                                    + ", " + record.heroLine + ". " + record.heroTermTitle
                                    + (record.heroTermDetail !== "" ? ", " + record.heroTermDetail : "")
                                    + ". Opens your account."
    readonly property real textHeight: nameText.implicitHeight + 4 + heroText.implicitHeight

    implicitHeight: wide ? 24 + Math.max(88, textHeight) + 20 + panel.contentHeight + 24
                         : Math.max(88, textHeight, panel.contentHeight) + 48

    Pressable {
        id: card
        objectName: "profileCard"
        width: summary.width
        height: summary.height
        radius: Theme.radiusLargeCard
        Accessible.name: summary.label
        toggle: true
        Accessible.selectable: true
        Accessible.selected: summary.selected
        onActivated: summary.activated()

        // The shadow and the chosen card's outline are inside the card, under its gradient, so
        // that a press shrinks them with it about its centre.
        HoverShadow {
            card: card
            z: -2
            restOffset: 14
            restBlur: 30
            hoverBlur: 30
            color: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.28)
        }
        ChosenOutline {
            objectName: "profileCardHalo"
            z: -2
            radius: 30
            opacity: summary.selected ? 1 : 0
        }

        GradientBox {
            anchors.fill: parent
            z: -1
            radius: Theme.radiusLargeCard
            angle: 135
            startColor: Theme.brandStrong
            endColor: Theme.brandDarkest
            // Only its lower-left part shows, cut by the card's rounded corner.
            disc: Qt.rect(0.52 * card.width, -0.24 * card.width, 0.6 * card.width, 0.6 * card.width)
            discColor: Theme.white6
            Accessible.ignored: true
        }
        ProfileAvatar {
            id: avatar
            x: 24
            y: 24
            photoSource: summary.photoSource
            hasPhoto: summary.hasPhoto
            initial: summary.record.initial
            hovered: card.hovered
        }
        Column {
            id: texts
            x: avatar.x + 88 + (summary.wide ? 16 : 24)
            width: Math.max(0, (summary.wide ? card.width - 24 : divider.x - 24) - x)
            y: summary.wide ? 24 + (Math.max(88, summary.textHeight) - summary.textHeight) / 2
                            : (card.height - summary.textHeight) / 2
            spacing: 4

            Text {
                id: nameText
                width: texts.width
                text: summary.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.white
                font.pointSize: Theme.points(24)
                font.weight: 700
                font.letterSpacing: -0.48
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: heroText
                objectName: "profileHeroLine"
                width: texts.width
                text: summary.record.heroLine
                textFormat: Text.PlainText
                // Whole on two lines beside the term panel, where one cut it short.
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                color: Theme.white
                font.pointSize: Theme.points(15)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Rectangle {
            id: divider
            visible: !summary.wide
            x: card.width - 24 - 300 - 24 - 1
            y: 24
            width: 1
            height: Math.max(0, card.height - 48)
            color: Theme.white30
            Accessible.ignored: true
        }
    }
    // Drawn over the card rather than inside it, so that its "Set dates" is a button beside the
    // card's toggle button, not within it (where a screen reader first says the card's state);
    // it shrinks with the card while the card is held.
    Item {
        width: card.width
        height: card.height
        transform: PressScale { control: card }

        TermProgressPanel {
            id: panel
            objectName: "termProgressPanel"
            x: summary.wide ? 24 : card.width - 24 - 300
            y: summary.wide ? 24 + Math.max(88, summary.textHeight) + 20 : 24
            width: summary.wide ? card.width - 48 : 300
            height: summary.wide ? contentHeight : card.height - 48
            labelText: summary.record.heroTermTitle
            valueText: summary.record.heroTermDetail
            progress: summary.record.termFraction
            hasProgress: summary.record.hasTermFraction
            onSetDates: summary.setDates()
            Component.onCompleted: revealed = true
        }
    }
}
