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

    QQC.MenuItem {
        text: "Undo"
        onTriggered: menu.editor.undo()
    }
    QQC.MenuItem {
        text: "Redo"
        onTriggered: menu.editor.redo()
    }
    QQC.MenuSeparator {}
    QQC.MenuItem {
        text: "Cut"
        enabled: menu.hasSelection
        onTriggered: menu.editor.cut()
    }
    QQC.MenuItem {
        text: "Copy"
        enabled: menu.hasSelection
        onTriggered: menu.editor.copy()
    }
    QQC.MenuItem {
        text: "Paste"
        onTriggered: menu.ownPaste ? menu.pasteRequested() : menu.input.paste()
    }
    QQC.MenuItem {
        text: "Select All"
        enabled: menu.hasText
        onTriggered: menu.editor.selectAll()
    }
}
