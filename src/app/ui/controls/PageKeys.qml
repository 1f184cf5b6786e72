import QtQuick

// Page Down and Page Up in a multi-line input inside a view: the caret moves a page down or up
// and the view scrolls with it, Shift extending the selection, as in any text editor. A text
// input has no view of its own, so it lets both keys pass untouched. Only the view and the
// caret move, so a text shown in parts takes in the next part as the view nears it, never the
// whole text at once.
QtObject {
    required property TextEdit edit
    required property Flickable view

    // True when `event` is a page key this handled.
    function handle(event) {
        const page = event.key === Qt.Key_PageDown ? 1 : event.key === Qt.Key_PageUp ? -1 : 0
        const others = event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)
        if (page === 0 || others !== 0 || edit.inputMethodComposing)
            return false
        event.accepted = true
        const step = Math.max(view.height, edit.cursorRectangle.height)
        const caret = edit.cursorRectangle
        const most = Math.max(0, view.contentHeight - view.height)
        view.contentY = Math.max(0, Math.min(most, view.contentY + page * step))
        // The view may have grown by a part meanwhile: the caret's target is read after.
        const y = caret.y + caret.height / 2 + page * step
        const to = y < 0 ? 0 : y > edit.contentHeight ? edit.length : edit.positionAt(caret.x, y)
        if (event.modifiers & Qt.ShiftModifier)
            edit.moveCursorSelection(to, TextEdit.SelectCharacters)
        else
            edit.cursorPosition = to
        return true
    }
}
