pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The semester-dates prompt: the term's start and end, saved or put off with "Not now".
SheetFrame {
    id: sheet

    readonly property termPrompt prompt: TermDatesActions.termPrompt

    title: prompt.title.length > 0 ? prompt.title : "When does your semester run?"
    maxWidth: 520
    description: prompt.body
    // Closing answers the prompt as "Not now" does, so it does not come straight back.
    onCloseRequested: TermDatesActions.declineTermDates()

    Text {
        objectName: "termDatesBody"
        width: parent.width
        text: sheet.prompt.body
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        width: parent.width
        spacing: 12
        LabeledField {
            width: (parent.width - 12) / 2
            label: "Semester starts"
            // Every refusal here is about the two dates.
            message: sheet.prompt.error
            placeholderText: "YYYY-MM-DD"
            text: sheet.prompt.start
            onEdited: (text) => TermDatesActions.termDatesEdited("start", text)
        }
        LabeledField {
            width: (parent.width - 12) / 2
            label: "Semester ends"
            message: sheet.prompt.error
            placeholderText: "YYYY-MM-DD"
            text: sheet.prompt.end
            onEdited: (text) => TermDatesActions.termDatesEdited("end", text)
        }
    }
    // Made only while there is something to say.
    Repeater {
        model: sheet.prompt.error !== "" ? 1 : 0
        delegate: ErrorNotice {
            objectName: "termDatesError"
            width: sheet.fullWidth
            message: sheet.prompt.error
            occasion: sheet.prompt.errorCount
        }
    }
    Row {
        objectName: "termDatesButtons"
        x: parent.width - width
        spacing: 10
        PushButton {
            objectName: "notNowTermPrompt"
            height: Theme.controlHeight
            fill: Theme.accentSoft
            ink: Theme.accentInk
            text: "Not now"
            onActivated: TermDatesActions.declineTermDates()
        }
        PushButton {
            objectName: "saveTermPrompt"
            height: Theme.controlHeight
            primary: true
            text: "Save semester dates"
            onActivated: TermDatesActions.acceptTermDates()
        }
    }
}
