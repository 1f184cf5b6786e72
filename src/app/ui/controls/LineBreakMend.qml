import QtQuick
import QuillMark

// Keeps a one-line input on one line: each line break or tab that typing or a paste puts into
// it becomes one space, where it stood. A one-line input draws a break as nothing, so a pasted
// "Line one\nLine two" would read "Line oneLine two" and be stored with the hidden break.
// paste() mends the clipboard's text before it goes in, so undo takes the paste back in one
// step; mend() catches what arrives another way (an input method, the input's own paste), as
// an edit of the input's own. Only what an edit put in is mended: a stored value with breaks
// stays as it was stored. The owner calls settle() whenever the text is its own (written by the
// owner, or an edit handled), and mend() from its edit handler before it reads the text; it
// ignores the changes made while `mending`.
QtObject {
    required property TextInput input
    property bool mending: false
    // The text before the edit being handled.
    property string settled: ""
    // Reads the clipboard: only an input can.
    property TextInput clipboard: TextInput { visible: false }
    // Tries a paste on a copy first: the input checks its validator at each of the two steps
    // a paste takes here, so a refused insert would leave the selection removed.
    property TextInput trial: TextInput { visible: false }

    readonly property var breakPattern: /\r\n|[\t\n\v\f\r\u0085\u2028\u2029]/g

    function settle() { settled = input.text }

    // Pastes the clipboard's text over the selection, breaks and tabs made spaces.
    function paste() {
        clipboard.clear()
        clipboard.paste()
        const mended = clipboard.text.replace(breakPattern, " ")
        clipboard.clear()
        if (input.readOnly || mended.length === 0)
            return
        const from = input.selectionStart
        const to = input.selectionEnd
        if (!accepts(from, to, mended))
            return
        // A caret move ends the input's current undo step, as its own paste does, so the paste
        // is undone alone and not with the typing before it.
        if (input.length > 0) {
            input.cursorPosition = from > 0 ? from - 1 : 1
            input.cursorPosition = from
        }
        if (to > from)
            input.remove(from, to)
        input.insert(from, mended)
    }

    // Whether the input's validator lets `text` replace the stretch from..to.
    function accepts(from, to, text) {
        if (input.validator === null)
            return true
        trial.validator = input.validator
        trial.maximumLength = input.maximumLength
        trial.text = input.text
        trial.remove(from, to)
        const before = trial.text
        trial.insert(from, text)
        const accepted = trial.text !== before
        trial.validator = null
        trial.clear()
        return accepted
    }

    // True when the edit put a break in (it is mended now). A change that undo or redo made
    // is left as it is: mending it would be a new edit, which drops the rest of the history.
    function mend() {
        if (input.canRedo)
            return false
        const text = input.text
        // The edited stretch: what lies between the text's unchanged start and end.
        const most = Math.min(text.length, settled.length)
        let start = 0
        while (start < most && text[start] === settled[start])
            ++start
        let tail = 0
        while (tail < most - start && text[text.length - 1 - tail] === settled[settled.length - 1 - tail])
            ++tail
        const end = text.length - tail
        const inserted = text.slice(start, end)
        const mended = inserted.replace(breakPattern, " ")
        if (mended === inserted)
            return false
        // One replacement of the edited stretch, however many breaks a long paste held.
        mending = true
        const caret = input.cursorPosition
        input.remove(start, end)
        input.insert(start, mended)
        if (caret >= end)
            input.cursorPosition = caret - (inserted.length - mended.length)
        mending = false
        return true
    }
}
