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
        // Numbers, not the rectangle: that would be read again once the caret has moved.
        const caretX = edit.cursorRectangle.x
        const caretY = edit.cursorRectangle.y
        const caretHeight = edit.cursorRectangle.height
        const scrolled = view.contentY
        // A whole number of lines, so the target is the middle of a line: near a line's edge the
        // input may take the point for the end of the line above.
        const lines = Math.max(1, Math.floor(view.height / Math.max(1, caretHeight)))
        const y = caretY + caretHeight / 2 + page * lines * caretHeight
        const to = y < 0 ? 0 : y > edit.contentHeight ? edit.length : edit.positionAt(caretX, y)
        if (event.modifiers & Qt.ShiftModifier)
            edit.moveCursorSelection(to, TextEdit.SelectCharacters)
        else
            edit.cursorPosition = to
        // The view goes as far as the caret went, so the caret keeps its place in it.
        const most = Math.max(0, view.contentHeight - view.height)
        view.contentY = Math.max(0, Math.min(most, scrolled + edit.cursorRectangle.y - caretY))
        return true
    }
}
