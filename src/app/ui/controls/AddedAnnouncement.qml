import QtQuick
import QuillMark

// Tells that a press added a row away from the keyboard (a step under the field that keeps it,
// a meeting time above its button): once, as the list shows it; a press that added nothing (a
// blank step, the twentieth meeting) says nothing.
Announcement {
    id: added

    // How many rows the list shows.
    required property int count

    function after(action, words) {
        const before = added.count
        action()
        if (added.count > before)
            added.say(typeof words === "function" ? words() : words)
    }
}
