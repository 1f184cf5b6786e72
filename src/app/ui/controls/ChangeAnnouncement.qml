import QtQuick
import QuillMark

// Tells what a press changed away from the keyboard (the day planned below a field, the count on
// a footer's button), in the words shown there: once, and only when they did change.
Announcement {
    id: told

    // `words` reads what is shown, before the press and after it.
    function after(action, words) {
        const before = words()
        action()
        const now = words()
        if (now !== before && now.length > 0)
            told.say(now)
    }
}
