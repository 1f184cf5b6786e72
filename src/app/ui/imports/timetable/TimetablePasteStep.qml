import QtQuick
import QuillMark

// The paste step: what to paste, the monospace text area holding the paste, the example table
// button and a hint on column order. The area shows the paste's stored text whenever the program
// publishes a new one; every change the user makes goes out whole.
Item {
    id: step

    // Set by the sheet when it loads the step.
    property timetablePasteState pasteState
    readonly property real fixedHeight: intro.height + 40 + hint.height + 36
    // Where the keyboard starts when the sheet comes back to this step.
    readonly property Item stepStart: area

    signal textEdited(string text)
    signal useExample()

    implicitHeight: fixedHeight + 190

    Text {
        id: intro
        width: step.width
        text: "Copy cells from your school portal or spreadsheet. Include Course, Days, Start and End; Room, Teacher and Credits are optional. Tab-separated tables and CSV work here."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pointSize: Theme.points(14.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    TextArea {
        id: area
        objectName: "timetableText"
        y: intro.height + 12
        width: step.width
        height: Math.max(190, step.height - step.fixedHeight)
        text: step.pasteState.text
        label: "Timetable text"
        placeholderText: "Course     Days      Start      End        Room\nBiology    Mon/Wed   9:00 AM    10:00 AM   Science 204"
        hintIsExample: true
        fontFamily: "monospace"
        fontSize: 14
        onEdited: (text) => step.textEdited(text)
    }
    Item {
        id: buttonRow
        y: area.y + area.height + 12
        width: step.width
        height: 40

        TimetableExampleButton {
            objectName: "exampleButton"
            onActivated: step.useExample()
        }
    }
    Text {
        id: hint
        y: buttonRow.y + 52
        width: step.width
        text: "Without headers, use this order: Course, Days, Start, End, Room, Teacher, Credits. Your pasted text is processed on this device."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
