import QtQuick
import QtQuick.Layouts
import QuillMark

// A class notebook as a card of the Widgets layout: badge, NOW while the class meets, the name,
// its meetings and its note count with a chevron.
Pressable {
    id: card

    required property string name
    required property string initials
    required property string meetingSummary
    required property int colorIndex
    required property int noteCount
    required property bool live

    readonly property string countText: noteCount === 1 ? "1 note" : noteCount + " notes"

    implicitHeight: 174
    radius: 20
    bodyColor: card.hovered ? Theme.glassStrong : Theme.glass
    borderColor: Theme.highlight
    borderWidth: 1
    Accessible.name: RecordName.of("Show notes for", name, "this class") + ", " + countText + (live ? ", on now" : "")

    HoverShadow { card: card }

    ColumnLayout {
        x: 16
        y: 16
        width: card.width - 32
        height: card.height - 32
        spacing: 6

        RowLayout {
            objectName: "notebookCardTop"
            Layout.fillWidth: true
            spacing: 0

            ClassBadge {
                Layout.alignment: Qt.AlignTop
                size: 56
                text: card.initials
                colorIndex: card.colorIndex
            }
            Item { Layout.fillWidth: true }
            NowBadge {
                visible: card.live
                Layout.alignment: Qt.AlignTop
            }
        }
        // A 2 px cell of its own between the badge and the name, besides the column's gaps.
        Item {
            Layout.minimumHeight: 2
            Layout.preferredHeight: 2
            Layout.maximumHeight: 2
        }
        Text {
            objectName: "notebookCardName"
            Layout.fillWidth: true
            Layout.maximumHeight: 40
            text: card.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            color: Theme.ink
            font.pixelSize: Theme.typeRowTitle
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            Layout.maximumHeight: 34
            text: card.meetingSummary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Text {
                Layout.fillWidth: true
                text: card.countText
                textFormat: Text.PlainText
                color: Theme.faint
                font.pixelSize: Theme.typeCaption
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Icon {
                kind: IconKind.ChevronRight
                size: 14
                color: Theme.faint
            }
        }
    }
}
