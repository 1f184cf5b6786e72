import QtQuick
import QtQuick.Layouts
import QuillMark

// The quote of the moment under a small caption (and an optional line under it), with a round
// edit button at its top right; the card asks its screen to show the editor through
// `editActivated`.
Item {
    id: card

    property string caption
    property string quote
    property string detail

    signal editActivated()

    function takeKeyboard() { editButton.forceActiveFocus(Qt.TabFocusReason) }

    implicitWidth: column.implicitWidth + 52
    implicitHeight: Math.max(40, column.implicitHeight)
    Layout.minimumHeight: implicitHeight

    Column {
        id: column
        width: card.width - 52
        spacing: 6

        Text {
            objectName: "quoteCaption"
            width: parent.width
            visible: text.length > 0
            text: card.caption
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.faint
            font.pointSize: Theme.points(11.5)
            font.weight: 700
            font.letterSpacing: 1.6
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Text {
            objectName: "quoteText"
            width: parent.width
            text: card.quote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.ink
            font.pixelSize: 18
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: text.length === 0
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: card.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    IconButton {
        id: editButton
        objectName: "editQuotesButton"
        x: card.width - 40
        icon: IconKind.Pencil
        iconSize: 17
        ink: Theme.accentInk
        fill: hovered ? Theme.track : Theme.accentSoft
        tip: "Edit my quotes"
        onActivated: card.editActivated()
    }
}
