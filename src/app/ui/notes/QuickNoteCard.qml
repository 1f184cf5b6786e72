import QtQuick
import QtQuick.Layouts
import QuillMark

// A note of the Inbox as a card after the notebook cards: a page icon, the title, the preview
// ("Quick note" when the note is empty) and "Quick note · " with its day.
Pressable {
    id: card

    required property string title
    required property string preview
    required property string dayLabel

    implicitHeight: 174
    radius: 20
    bodyColor: card.hovered ? Theme.glassStrong : Theme.glass
    borderColor: Theme.highlight
    borderWidth: 1
    Accessible.name: RecordName.of("Open", title, "note") + ", quick note"

    HoverShadow { card: card }

    ColumnLayout {
        x: 16
        y: 16
        width: card.width - 32
        height: card.height - 32
        spacing: 6

        Icon {
            kind: IconKind.Document
            size: 22
            color: Theme.accentInk
        }
        Text {
            Layout.fillWidth: true
            Layout.maximumHeight: 40
            text: card.title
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
            Layout.maximumHeight: 50
            text: card.preview.length > 0 ? card.preview : "Quick note"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 3
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item { Layout.fillHeight: true }
        Text {
            Layout.fillWidth: true
            text: "Quick note · " + card.dayLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.faint
            font.pixelSize: Theme.typeCaption
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
