import QtQuick
import QuillMark

// Keeps a one-line input on one line: each line break or tab that typing or a paste puts into
// it becomes one space, where it stood, as an edit of the input's own (undo takes it back). A
// one-line input draws a break as nothing, so a pasted "Line one\nLine two" would read
// "Line oneLine two" and be stored with the hidden break. Only what the edit put in is mended:
// a stored value with breaks stays as it was stored. The owner calls settle() whenever the
// text is its own (written by the owner, or an edit handled), and mend() from its edit handler
// before it reads the text; it ignores the changes made while `mending`.
QtObject {
    required property TextInput input
    property bool mending: false
    // The text before the edit being handled.
    property string settled: ""

    function settle() { settled = input.text }

    // True when the edit put a break in (it is mended now).
    function mend() {
        const text = input.text
        // The edited stretch: what lies between the text's unchanged start and end.
        const most = Math.min(text.length, settled.length)
        let start = 0
        while (start < most && text[start] === settled[start])
            ++start
        let tail = 0
        while (tail < most - start && text[text.length - 1 - tail] === settled[settled.length - 1 - tail])
            ++tail
        const from = start
        const inserted = text.slice(from, text.length - tail)
        const breaks = /\r\n|[\t\n\v\f\r\u0085\u2028\u2029]/g
        const found = []
        for (let match = breaks.exec(inserted); match !== null; match = breaks.exec(inserted))
            found.push({ at: from + match.index, length: match[0].length })
        if (found.length === 0)
            return false
        mending = true
        // From the end, so each place found still points at its break.
        for (let i = found.length - 1; i >= 0; --i) {
            input.remove(found[i].at, found[i].at + found[i].length)
            input.insert(found[i].at, " ")
        }
        mending = false
        return true
    }
}
