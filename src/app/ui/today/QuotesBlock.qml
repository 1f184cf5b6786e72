import QtQuick
import QuillMark

// The framed quote of the moment, which turns into the editor of the user's own quotes while
// a quotes draft is open.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Item {
    id: block

    required property todayExtrasPanel extras

    signal editQuotes()
    signal quotesTextEdited(string text)
    signal saveQuotes()
    signal cancelQuotesEdit()

    implicitHeight: (extras.editingQuotes ? editor.implicitHeight : card.implicitHeight) + 36

    DropShadow {
        target: frame
        offsetY: 12
        blur: 32
        radius: 22
        color: Theme.hairline
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 22
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
        Accessible.ignored: true
    }
    Loader {
        id: card
        x: 18
        y: 18
        width: block.width - 36
        active: !block.extras.editingQuotes
        sourceComponent: Component {
            QuotesCard {
                caption: block.extras.hasOwnQuotes ? "YOUR REMINDER" : "A LITTLE PUSH"
                quote: block.extras.quote
                onEditActivated: block.editQuotes()
            }
        }
    }
    Loader {
        id: editor
        x: 18
        y: 18
        width: block.width - 36
        active: block.extras.editingQuotes
        sourceComponent: Component {
            QuotesEditor {
                text: block.extras.quotesDraft
                caption: "YOUR QUOTES"
                hint: "One per line"
                placeholderText: "Write a line that keeps you going.\nAdd as many as you like."
                label: "Your quotes, one per line"
                footnote: "Leave it empty for the built-in ones. They change every two hours and "
                          + "follow you to your other devices. "
                          + block.extras.quotesLimit
                error: block.extras.quotesError
                saveText: "Save quotes"
                cancelText: "Cancel"
                onEdited: (text) => block.quotesTextEdited(text)
                onSaveActivated: block.saveQuotes()
                onCancelActivated: block.cancelQuotesEdit()
            }
        }
    }
}
