import QtQuick
import QtQuick.Controls as QQC

// The editing menu of the text inputs (the toolkit has none): Undo, Redo, Cut, Copy, Paste,
// Select All, enabled by the input's selection and text. `input` is a TextInput or TextEdit.
QQC.Menu {
    id: menu

    property var input
    // Undo, Redo, Cut, Copy and Select All go here (an owner keeping more of the history or the text than the
    // input).
    property var editor: input
    // Paste is the owner's (a one-line field mends line breaks): it asks rather than pastes.
    property bool ownPaste: false
    signal pasteRequested()
    readonly property bool hasSelection: input ? input.selectionStart !== input.selectionEnd : false
    readonly property bool hasText: input ? input.length > 0 : false

    // Opens with its first entry current, holding the keyboard and heard, however it was opened:
    // with none current, Up reached no entry and Return chose nothing.
    // Made current before it shows too, so that the keyboard goes straight to it, not first to
    // the menu, which has no name to be heard by.
    function openAt(parent: Item, x: real, y: real) {
        let first = -1
        for (let i = 0; i < menu.count && first < 0; ++i) {
            const item = menu.itemAt(i)
            if (item !== null && item.activeFocusOnTab && item.enabled)
                first = i
        }
        menu.currentIndex = first
        menu.popup(parent, x, y)
        menu.currentIndex = first
    }

    // An entry of the menu: Up from the first goes round to the last and Down from the last to
    // the first, where the toolkit's menu stops at its ends.
    component Entry: QQC.MenuItem {
        id: entry
        // Whether the keyboard can stand on `item`, as the toolkit's menu reckons it.
        function takes(item: Item): bool {
            return item !== null && item.activeFocusOnTab && item.enabled
        }
        Keys.onPressed: (event) => {
            if ((event.key !== Qt.Key_Up && event.key !== Qt.Key_Down) || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                return
            event.accepted = true
            const count = entry.menu.count
            const step = event.key === Qt.Key_Up ? count - 1 : 1
            for (let i = (entry.menu.currentIndex + step) % count, tried = 0; tried < count;
                 i = (i + step) % count, ++tried) {
                if (entry.takes(entry.menu.itemAt(i))) {
                    entry.menu.currentIndex = i
                    return
                }
            }
        }
    }

    Entry {
        text: "Undo"
        onTriggered: menu.editor.undo()
    }
    Entry {
        text: "Redo"
        onTriggered: menu.editor.redo()
    }
    QQC.MenuSeparator {}
    Entry {
        text: "Cut"
        enabled: menu.hasSelection
        onTriggered: menu.editor.cut()
    }
    Entry {
        text: "Copy"
        enabled: menu.hasSelection
        onTriggered: menu.editor.copy()
    }
    Entry {
        text: "Paste"
        onTriggered: menu.ownPaste ? menu.pasteRequested() : menu.input.paste()
    }
    Entry {
        text: "Select All"
        enabled: menu.hasText
        onTriggered: menu.editor.selectAll()
    }
}
