pragma Singleton
import QtQml

// A control's name built from the record it acts on: the record's title, or its kind where it has
// none ("Edit grade" for a grade without a title), so that no name ends on nothing.
QtObject {
    // `action` comes before what is acted on ("Edit", "Show notes for"); empty for the record's
    // name alone. `kind` may be empty where the action names it already ("Edit archived class").
    // (Untyped: Qt 6.4's qmllint crashes on a typed function of a singleton it meets as a file.)
    function of(action, title, kind) {
        const shown = title.trim()
        const named = shown.length > 0 ? shown : kind
        if (action.length === 0)
            return named
        return named.length > 0 ? action + " " + named : action
    }
}
