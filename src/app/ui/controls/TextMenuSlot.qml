import QtQuick
import QuillMark

// Where a text input's editing menu is made the first time it opens: a form holds many inputs,
// and a menu made with each would follow its input's every caret move.
QtObject {
    id: slot

    // The TextInput or TextEdit the menu edits.
    required property Item input
    // What the menu's Undo, Redo, Cut, Copy and Select All call: the input unless the owner
    // keeps more of its history or its text.
    property var editor: input
    // The menu's Paste asks the owner (pasteRequested) instead of pasting itself.
    property bool ownPaste: false
    signal pasteRequested()
    // The menu once made; null before.
    property TextContextMenu menu: null
    // From the menu's showing until it has given the keyboard back: the keyboard is in the
    // input's own menu, which does not end the input's editing. False again once the menu has
    // closed, whether the keyboard went back to the input or elsewhere.
    property bool holding: false

    property Component maker: Component {
        TextContextMenu {}
    }

    function open(parent: Item, x: real, y: real) {
        if (slot.menu === null) {
            slot.menu = slot.maker.createObject(parent, { input: slot.input, editor: slot.editor }) as TextContextMenu
            slot.menu.ownPaste = Qt.binding(() => slot.ownPaste)
            slot.menu.pasteRequested.connect(slot.pasteRequested)
            slot.menu.aboutToShow.connect(slot.shownNow)
            slot.menu.closed.connect(slot.closedNow)
        }
        slot.menu.openAt(parent, x, y)
    }

    function shownNow() { slot.holding = true }
    // Let go only once the keyboard is back: between the two, the input held none.
    function closedNow() {
        slot.giveKeyboardBack()
        slot.holding = false
    }

    // A menu open or closing as its field is taken away (a screen reader's press took the sheet
    // away under it) closes as the field's items are destroyed, after this file's context is
    // torn down, where no function of it can run: it is cut loose first.
    Component.onDestruction: {
        if (slot.menu === null)
            return
        slot.menu.pasteRequested.disconnect(slot.pasteRequested)
        slot.menu.aboutToShow.disconnect(slot.shownNow)
        slot.menu.closed.disconnect(slot.closedNow)
    }

    // The menu, closing, leaves the keyboard to the window's own content, where no control
    // takes a key: it goes back to the input, unless a press outside the menu gave it elsewhere.
    function giveKeyboardBack() {
        if (slot.input === null)
            return
        const now = slot.input.Window.activeFocusItem
        const nowhere = now === null || now === slot.input.Window.contentItem || slot.holds(now, slot.input)
        if (nowhere && slot.input.visible && slot.input.enabled)
            slot.input.forceActiveFocus(Qt.PopupFocusReason)
    }
    function holds(container: Item, item: Item): bool {
        return ItemTree.within(item, container)
    }
}
