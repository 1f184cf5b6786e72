import QtQuick
import QtQuick.Layouts
import QuillMark

// The quote of the moment with a second line under it and a round edit button at its side;
// the card asks its screen to show the editor through `editActivated`.
Item {
    id: card

    property string quote
    property string detail

    signal editActivated()

    implicitWidth: column.implicitWidth + 52
    implicitHeight: Math.max(40, column.implicitHeight)
    Layout.minimumHeight: implicitHeight

    Column {
        id: column
        width: card.width - 52
        spacing: 6

        Text {
            objectName: "quoteText"
            width: parent.width
            text: card.quote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.ink
            font.pixelSize: 17
            font.italic: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: card.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    IconButton {
        objectName: "editQuotesButton"
        x: card.width - 40
        icon: IconKind.Pencil
        tip: "Edit my quotes"
        onActivated: card.editActivated()
    }
}
