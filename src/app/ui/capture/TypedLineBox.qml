import QtQuick
import QuillMark

// The typed line in its accent box, with the echo of what the parser made of it below.
Rectangle {
    id: box
    objectName: "typedLineBox"

    required property capturePanel panel

    signal textEdited(string text)
    signal returnPressed()

    function focusInput() {
        input.focusInput()
    }

    implicitHeight: 10 + 44 + echo.implicitHeight + 12
    radius: 18
    color: Theme.accentFaint
    border.width: 1.5
    border.color: Theme.accent
    Accessible.ignored: true

    TextField {
        id: input
        objectName: "quickAddInput"
        x: 10
        y: 10
        width: Math.max(72, box.width - 20)
        height: Theme.controlHeight
        flat: true
        fontSize: 19
        fontWeight: Font.DemiBold
        textColor: Theme.ink
        label: "What do you need to do?"
        placeholderText: "Type it the way you'd say it"
        // A reminder that cannot be kept is a problem with the line typed.
        message: box.panel.reminderProblem ? box.panel.reminderLine : ""
        // The engine reads the line as typed, breaks and tabs included.
        keepsLineBreaks: true
        // As much of the line as the engine reads.
        maximumLength: 2000
        lengthInUnits: true
        // The panel's line only until the user's first edit: holding the typed text ends the
        // binding, so the engine's echo never replaces what the user types or composes.
        text: box.panel.text
        onEdited: (typed) => {
            input.text = typed
            box.textEdited(typed)
        }
        onAccepted: box.returnPressed()
    }

    Text {
        id: echo
        objectName: "quickAddEcho"
        x: 22
        y: 54
        width: box.width - 44
        text: box.panel.title.length === 0
              ? "Try: physics lab due Friday 5pm, remind me Thursday at 6pm"
              : (box.panel.isNote ? "A note with these words" : "\u201c" + box.panel.title + "\u201d")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
