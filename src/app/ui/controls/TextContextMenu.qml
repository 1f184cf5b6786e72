import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The editing menu of the text inputs (the toolkit has none): Undo, Redo, Cut, Copy, Paste,
// Select All, enabled by the input's selection and text. `input` is a TextInput or TextEdit.
QQC.Menu {
    id: menu

    property Item input
    readonly property bool hasSelection: input !== null && input.selectionStart !== input.selectionEnd
    readonly property bool hasText: input !== null && input.length > 0

    QQC.MenuItem {
        text: "Undo"
        onTriggered: menu.input.undo()
    }
    QQC.MenuItem {
        text: "Redo"
        onTriggered: menu.input.redo()
    }
    QQC.MenuSeparator {}
    QQC.MenuItem {
        text: "Cut"
        enabled: menu.hasSelection
        onTriggered: menu.input.cut()
    }
    QQC.MenuItem {
        text: "Copy"
        enabled: menu.hasSelection
        onTriggered: menu.input.copy()
    }
    QQC.MenuItem {
        text: "Paste"
        onTriggered: menu.input.paste()
    }
    QQC.MenuItem {
        text: "Select All"
        enabled: menu.hasText
        onTriggered: menu.input.selectAll()
    }
}
