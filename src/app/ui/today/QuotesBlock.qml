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

    // The card and the editor replace each other: the keyboard that was in one goes to the
    // other, rather than falling back to the window's start when its control is destroyed.
    property bool keyboardHandedOver: false
    function holdsKeyboard() {
        for (let p = block.Window.activeFocusItem; p !== null; p = p.parent) {
            if (p === block) return true
        }
        return false
    }

    implicitHeight: (extras.editingQuotes ? editor.implicitHeight : card.implicitHeight) + 36

    GlassCardShadow {
        target: frame
        radius: 22
    }
    Item {
        id: frame
        anchors.fill: parent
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
                onEditActivated: {
                    block.keyboardHandedOver = block.holdsKeyboard()
                    block.editQuotes()
                }
            }
        }
        onLoaded: {
            if (block.keyboardHandedOver) (card.item as QuotesCard).takeKeyboard()
            block.keyboardHandedOver = false
        }
    }
    // Read from its file when the block opens it, with the panel as it is then: the editor's
    // text area (and the controls module under it) is not built with every Today page.
    Loader {
        id: editor
        x: 18
        y: 18
        width: block.width - 36
        onLoaded: {
            if (block.keyboardHandedOver) (editor.item as QuotesEditor).takeKeyboard()
            block.keyboardHandedOver = false
        }
    }
    function showEditor(editing) {
        if (editing) {
            editor.setSource("QuotesBlockEditor.qml", { extras: block.extras })
        } else {
            block.keyboardHandedOver = block.keyboardHandedOver || block.holdsKeyboard()
            editor.source = ""
        }
    }
    Component.onCompleted: showEditor(extras.editingQuotes)
    onExtrasChanged: if (extras.editingQuotes !== (editor.item !== null)) showEditor(extras.editingQuotes)
    // The open editor follows the panel as it changes; its signals leave through the block's.
    Binding {
        target: editor.item
        property: "extras"
        value: block.extras
        when: editor.item !== null
    }
    Connections {
        target: editor.item
        function onEdited(text) { block.quotesTextEdited(text) }
        function onSaveActivated() {
            block.keyboardHandedOver = block.holdsKeyboard()
            block.saveQuotes()
        }
        function onCancelActivated() {
            block.keyboardHandedOver = block.holdsKeyboard()
            block.cancelQuotesEdit()
        }
    }
}
