import QtQuick

// The most a text input holds. What an edit puts in past it is cut from what it put in, never
// from what was already written (a paste at the start of a full text keeps the whole text and
// nothing of the paste), and never between the halves of a surrogate pair.
QtObject {
    id: limit

    // The most characters: Unicode code points (a surrogate pair counts once), or UTF-16 units
    // with `inUnits`, as a limit kept to a JavaScript string's length is counted. 0: no limit.
    property int most: 0
    property bool inUnits: false
    // The limit holds for each line alone (a list kept one item a line); a break never counts.
    property bool perLine: false
    readonly property var lineBreak: /(\r\n|[\n\r\u2028\u2029])/

    function isHigh(unit) { return unit >= 0xD800 && unit <= 0xDBFF }
    function isLow(unit) { return unit >= 0xDC00 && unit <= 0xDFFF }
    function pairAt(text, i) {
        return limit.isHigh(text.charCodeAt(i)) && i + 1 < text.length && limit.isLow(text.charCodeAt(i + 1))
    }

    function count(text) {
        if (limit.inUnits)
            return text.length
        let pairs = 0
        for (let i = 0; i + 1 < text.length; ++i) {
            if (limit.pairAt(text, i)) {
                ++pairs
                ++i
            }
        }
        return text.length - pairs
    }
    // The longest start of `text` that counts at most `room`.
    function fitted(text, room) {
        let used = 0
        let i = 0
        while (i < text.length) {
            const width = limit.pairAt(text, i) ? 2 : 1
            used += limit.inUnits ? width : 1
            if (used > room)
                break
            i += width
        }
        return text.slice(0, i)
    }
    // Whether `text` keeps to the limit.
    function fits(text) {
        if (limit.most <= 0)
            return true
        if (!limit.perLine)
            return limit.count(text) <= limit.most
        const parts = text.split(limit.lineBreak)
        for (let i = 0; i < parts.length; i += 2) {
            if (limit.count(parts[i]) > limit.most)
                return false
        }
        return true
    }
    // What of `text` may replace from..to of `before`: all of it without a limit. Per line, each
    // line of it is cut to the room its line has, its breaks kept.
    function fitting(before, from, to, text) {
        if (limit.most <= 0)
            return text
        if (!limit.perLine) {
            const room = limit.most - limit.count(before) + limit.count(before.slice(from, to))
            return limit.fitted(text, Math.max(0, room))
        }
        const head = before.slice(0, from).split(limit.lineBreak).pop()
        const tail = before.slice(to).split(limit.lineBreak)[0]
        const parts = text.split(limit.lineBreak)
        for (let i = 0; i < parts.length; i += 2) {
            let room = limit.most
            if (i === 0)
                room -= limit.count(head)
            if (i === parts.length - 1)
                room -= limit.count(tail)
            parts[i] = limit.fitted(parts[i], Math.max(0, room))
        }
        return parts.join("")
    }
    // For an edit the input made itself (a key, its own paste, an input method's text), which
    // turned `before` into `after` and left the caret at the end of what it put in: the stretch
    // of `after` to take out, { from, to }, empty when it fits, and what goes in its place, `put`
    // (empty but for a limit per line, which may keep lines after a cut one). Where the caret
    // does not end the edit, the stretch that differs stands for what was put in.
    function overflow(before, after, caret) {
        if (limit.fits(after))
            return { from: caret, to: caret, put: "" }
        const most = Math.min(before.length, after.length)
        let head = 0
        while (head < most && after[head] === before[head])
            ++head
        const tail = after.length - caret
        let start
        let end
        if (caret >= 0 && tail <= before.length && before.endsWith(after.slice(caret))) {
            end = caret
            // Where an edit that took nothing out began, unless it replaced a selection.
            start = Math.max(0, Math.min(head, caret - (after.length - before.length), caret))
        } else {
            let same = 0
            while (same < most - head && after[after.length - 1 - same] === before[before.length - 1 - same])
                ++same
            start = head
            end = after.length - same
        }
        if (start > 0 && limit.isHigh(after.charCodeAt(start - 1)) && limit.isLow(after.charCodeAt(start)))
            --start
        const put = after.slice(start, end)
        const kept = limit.fitting(after.slice(0, start) + after.slice(end), start, start, put)
        if (!put.startsWith(kept))
            return { from: start, to: end, put: kept }
        return { from: start + kept.length, to: end, put: "" }
    }
}
