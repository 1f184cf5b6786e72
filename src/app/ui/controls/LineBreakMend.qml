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
// ignores the changes made while `mending`. A paste over a selection (put()) reaches the owner
// as one edit, the text it leaves: the selection is taken out while `mending`, so the text
// without it is never heard, nor stored by an owner that stores each edit. answer() puts in the
// owner's reply to the edit being reported as part of that edit's undo step, fit() takes out
// what an edit put in past `limit` (dropEmptyStep() after one that added nothing), and step() is
// the input's undo and redo.
// With `keeps` set the breaks are the owner's to read: `held` keeps them where the input shows
// each as one space (carry() follows every edit), so the text reads as typed and the owner
// gets what was pasted. A tab an edit puts in is a space there too.
QtObject {
    id: mend

    required property TextInput input
    property TextLimit limit: null
    property bool mending: false
    // The text before the edit being handled.
    property string settled: ""
    // Reads the clipboard: only an input can. Empty again once read, it also tries a paste on a
    // copy first: the input checks its validator at each of the two steps a paste takes here,
    // so a refused insert would leave the selection removed. Made at the first paste: a window
    // holds many inputs, and most never paste.
    property TextInput clipboard: null
    readonly property Component clipboardMaker: Component { TextInput { visible: false } }
    property bool keeps: false
    // With `keeps`: the input's text with its breaks, each shown there as one space.
    property string held: ""
    // The clipboard's own text while its shown form goes in.
    property string pasting: ""
    // While put() puts its text in: the stretch it replaced, as editedStretch() gives one, and
    // the text it replaced it in. The edit's stretch is the paste's own, even where the paste
    // begins or ends as the selection did.
    property var putting: null
    // With `keeps`: the held text of each shown text that held breaks, as far back as an undo
    // may go.
    property var heldOf: new Map()
    property bool stepping: false
    readonly property CaretHold carets: CaretHold {}

    readonly property var breakPattern: /\r\n|[\t\n\v\f\r\u0085\u2028\u2029]/g
    // A Windows line end is one break, shown as one space like any other.
    readonly property var shownBreak: /\r\n|[\n\v\f\r\u0085\u2028\u2029]/g

    function settle() {
        settled = input.text
        if (keeps && held !== settled) {
            if (heldOf.size >= 200)
                heldOf.clear()
            heldOf.set(settled, held)
        }
    }
    // The input's undo or redo: it brings back a shown text, whose breaks `heldOf` remembers.
    function step(back) {
        stepping = true
        if (back)
            input.undo()
        else
            input.redo()
        stepping = false
    }
    // How a held text is shown.
    function shown(text) { return text.replace(shownBreak, " ") }
    // What an edit's text is held as with `keeps`: its breaks kept, its tabs made spaces.
    function kept(text) { return text.replace(/\t/g, " ") }
    // Where the shown position `at` lies in `text`: a Windows line end is two characters held,
    // one shown.
    function heldIndex(text, at) {
        let index = 0
        for (let seen = 0; seen < at && index < text.length; ++seen)
            index += text[index] === "\r" && text[index + 1] === "\n" ? 2 : 1
        return index
    }
    function shownLength(text) {
        let pairs = 0
        for (let i = text.indexOf("\r\n"); i >= 0; i = text.indexOf("\r\n", i + 2))
            ++pairs
        return text.length - pairs
    }

    function madeClipboard() {
        if (mend.clipboard === null)
            mend.clipboard = mend.clipboardMaker.createObject(mend) as TextInput
        return mend.clipboard
    }

    // Pastes the clipboard's text over the selection, breaks and tabs made spaces (only the
    // breaks, and only as shown, with `keeps`).
    function paste() {
        const clipboard = mend.madeClipboard()
        clipboard.clear()
        clipboard.paste()
        const own = clipboard.text
        clipboard.clear()
        if (own.length > 0)
            put(input.selectionStart, input.selectionEnd, own)
    }
    // Puts `text` in place of the stretch from..to as a paste of it there: mended as paste()
    // mends it, cut to the limit, asked of the validator first, one step of the undo history.
    // False when the input refused it whole (read-only, the validator, a limit or an owner that
    // kept nothing of it).
    function put(from, to, text) {
        const own = keeps ? kept(text) : text
        const wanted = keeps ? shown(own) : own.replace(breakPattern, " ")
        const before = input.text
        const mended = limit === null ? wanted : limit.fitting(before, from, to, wanted)
        if (input.readOnly || !accepts(from, to, mended))
            return false
        if (mended === before.slice(from, to))
            return mended === wanted
        // Heard as one move of the caret, to the paste's end.
        mend.carets.during(mend.input, () => {
            // The paste is a step of the input's undo history of its own, as the input's own
            // paste is: undone alone, not with the edit before it (a cut of the whole text) nor
            // with the typing after it.
            mend.endStep(from)
            // A replacement is one edit: the removal that makes room for the text is none of its
            // own. Heard, it would be the text without the selection (an empty minimum, read as
            // 0, stored), and then the paste, perhaps refused where the removal was not.
            if (to > from) {
                mend.mending = mended.length > 0
                mend.input.remove(from, to)
                mend.mending = false
            }
            mend.pasting = own.slice(0, mend.heldIndex(own, mended.length))
            mend.putting = { start: from, end: from + mended.length, tail: before.length - to,
                             before: before }
            if (mended.length > 0)
                mend.input.insert(from, mended)
            mend.putting = null
            mend.pasting = ""
            mend.endStep(mend.input.cursorPosition)
        })
        return input.text !== before
    }
    // Ends the input's current undo step, the caret at `at`: a move of the caret ends it, and
    // where there is no text to move in, so does emptying what is already empty.
    function endStep(at) {
        if (input.length > 0) {
            input.cursorPosition = at > 0 ? at - 1 : 1
            input.cursorPosition = at
            return
        }
        mending = true
        input.clear()
        mending = false
    }

    // Where `text` differs from `before`: [start, end) of `text`, and how many characters at the
    // end both share.
    function differingStretch(before, text) {
        const most = Math.min(text.length, before.length)
        let start = 0
        while (start < most && text[start] === before[start])
            ++start
        let tail = 0
        while (tail < most - start && text[text.length - 1 - tail] === before[before.length - 1 - tail])
            ++tail
        return { start: start, end: text.length - tail, tail: tail }
    }
    // Where the input's text differs from the settled one: while put() puts its text in over
    // the settled text, the stretch it put in.
    function editedStretch() {
        if (putting !== null && putting.before === settled)
            return putting
        return differingStretch(settled, input.text)
    }

    // With `keeps`: takes the edit just made into `held` and shows each break it put in as a
    // space, in place, so the caret stays where it was.
    function carry() {
        const text = input.text
        if (stepping && heldOf.has(text)) {
            held = heldOf.get(text)
            return
        }
        const edit = editedStretch()
        const inserted = text.slice(edit.start, edit.end)
        const own = kept(pasting.length >= inserted.length && shown(pasting) === inserted ? pasting : inserted)
        held = shownLength(held) === settled.length
               ? held.slice(0, heldIndex(held, edit.start)) + own
                 + held.slice(heldIndex(held, settled.length - edit.tail)) : text
        const mended = shown(kept(inserted))
        if (mended === inserted || input.canRedo)
            return
        const caret = input.cursorPosition
        replaceStretch(edit.start, edit.end, mended,
                       caret >= edit.end ? caret - (inserted.length - mended.length) : caret)
    }

    // Puts `mended` in place of the stretch from..to as one edit the mend makes, the caret then at
    // `caret`.
    function replaceStretch(from, to, mended, caret) {
        mend.carets.during(mend.input, () => {
            mend.mending = true
            mend.input.remove(from, to)
            mend.input.insert(from, mended)
            mend.input.cursorPosition = caret
            mend.mending = false
        })
    }

    // Takes out what the input's own edit (a key, an input method's text) put in past the limit,
    // as part of that edit's undo step; true when it took anything out. `before` is the text
    // the edit began from.
    function fit(before) {
        if (limit === null)
            return false
        const cut = limit.overflow(before, input.text, input.cursorPosition)
        if (cut.to <= cut.from)
            return false
        if (keeps)
            held = held.slice(0, heldIndex(held, cut.from)) + held.slice(heldIndex(held, cut.to))
        replaceStretch(cut.from, cut.to, "", cut.from)
        return true
    }

    // An edit that adds nothing (cut back at a full limit) leaves no undo step that changes
    // nothing; one that joined earlier typing stays, as undoing it takes that typing back.
    function dropEmptyStep() {
        const shown = input.text
        // Passing states that are no edit of the user's, the held breaks not following them, and
        // the caret heard only where it stays.
        mend.carets.during(mend.input, () => {
            mend.mending = true
            mend.step(true)
            if (mend.input.text !== shown)
                mend.step(false)
            mend.mending = false
        })
        mend.settle()
    }

    // Makes the input show `text` by replacing only the stretch that differs, as part of the
    // input's current undo step.
    function answer(text) {
        const change = differingStretch(input.text, text)
        const caret = Math.min(input.cursorPosition, text.length)
        replaceStretch(change.start, input.text.length - change.tail,
                       text.slice(change.start, change.end), caret)
        settle()
    }

    // Whether the input's validator lets `text` replace the stretch from..to.
    function accepts(from, to, text) {
        if (input.validator === null)
            return true
        const clipboard = mend.madeClipboard()
        clipboard.validator = input.validator
        clipboard.maximumLength = input.maximumLength
        clipboard.text = input.text
        clipboard.remove(from, to)
        clipboard.insert(from, text)
        // Refused, either step leaves the text as it was.
        const accepted = clipboard.text === input.text.slice(0, from) + text + input.text.slice(to)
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
