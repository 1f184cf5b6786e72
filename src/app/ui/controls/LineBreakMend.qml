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
// With `keeps` set the breaks are the owner's to read: `held` keeps them where the input shows
// each as one space (carry() follows every edit), so the text reads as typed and the owner
// gets what was pasted.
QtObject {
    required property TextInput input
    property bool mending: false
    // The text before the edit being handled.
    property string settled: ""
    // Reads the clipboard: only an input can. Empty again once read, it also tries a paste on a
    // copy first: the input checks its validator at each of the two steps a paste takes here,
    // so a refused insert would leave the selection removed.
    property TextInput clipboard: TextInput { visible: false }
    property bool keeps: false
    // With `keeps`: the input's text with its breaks, as long as what the input shows.
    property string held: ""
    // The clipboard's own text while its shown form goes in.
    property string pasting: ""

    readonly property var breakPattern: /\r\n|[\t\n\v\f\r\u0085\u2028\u2029]/g
    // One character each, so that a held text and its shown form line up character by character.
    readonly property var shownBreak: /[\n\v\f\r\u0085\u2028\u2029]/g

    function settle() { settled = input.text }
    // How a held text is shown.
    function shown(text) { return text.replace(shownBreak, " ") }

    // Pastes the clipboard's text over the selection, breaks and tabs made spaces (only the
    // breaks, and only as shown, with `keeps`).
    function paste() {
        clipboard.clear()
        clipboard.paste()
        const own = clipboard.text
        const mended = keeps ? shown(own) : own.replace(breakPattern, " ")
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
        pasting = own
        input.insert(from, mended)
        pasting = ""
    }

    // Where the input's text differs from the settled one: [start, end) of the text, and how
    // many characters at the end both share.
    function editedStretch() {
        const text = input.text
        const most = Math.min(text.length, settled.length)
        let start = 0
        while (start < most && text[start] === settled[start])
            ++start
        let tail = 0
        while (tail < most - start && text[text.length - 1 - tail] === settled[settled.length - 1 - tail])
            ++tail
        return { start: start, end: text.length - tail, tail: tail }
    }

    // With `keeps`: takes the edit just made into `held` and shows each break it put in as a
    // space, in place, so the caret stays where it was.
    function carry() {
        const text = input.text
        const edit = editedStretch()
        const inserted = text.slice(edit.start, edit.end)
        const own = pasting.length === inserted.length && shown(pasting) === inserted ? pasting : inserted
        held = held.length === settled.length
               ? held.slice(0, edit.start) + own + held.slice(held.length - edit.tail) : text
        const mended = shown(inserted)
        if (mended === inserted || input.canRedo)
            return
        replaceStretch(edit.start, edit.end, mended, input.cursorPosition)
    }

    // Puts `mended` in place of the stretch from..to as one edit the mend makes, the caret then at
    // `caret`.
    function replaceStretch(from, to, mended, caret) {
        mending = true
        input.remove(from, to)
        input.insert(from, mended)
        input.cursorPosition = caret
        mending = false
    }

    // Whether the input's validator lets `text` replace the stretch from..to.
    function accepts(from, to, text) {
        if (input.validator === null)
            return true
        clipboard.validator = input.validator
        clipboard.maximumLength = input.maximumLength
        clipboard.text = input.text
        clipboard.remove(from, to)
        const before = clipboard.text
        clipboard.insert(from, text)
        const accepted = clipboard.text !== before
        clipboard.validator = null
        clipboard.maximumLength = 32767
        clipboard.clear()
        return accepted
    }

    // True when the edit put a break in (it is mended now). A change that undo or redo made
    // is left as it is: mending it would be a new edit, which drops the rest of the history.
    function mend() {
        if (input.canRedo)
            return false
        const text = input.text
        // The edited stretch: what lies between the text's unchanged start and end.
        const edit = editedStretch()
        const start = edit.start
        const end = edit.end
        const inserted = text.slice(start, end)
        const mended = inserted.replace(breakPattern, " ")
        if (mended === inserted)
            return false
        // One replacement of the edited stretch, however many breaks a long paste held.
        const caret = input.cursorPosition
        replaceStretch(start, end, mended, caret >= end ? caret - (inserted.length - mended.length)
                                                        : caret)
        return true
    }
}
