pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Start a new term": archives the current classes under a past term's name. The button opens
// the naming form in its place; "Archive" sends the name as typed and closes the form whatever
// comes of it (the outcome shows in the Dates card's notice or the page's error line).
FadeInCard {
    id: section

    readonly property signInState record: MainWindow.signInState
    // Kept by the settings page: the card is made again each time the section is entered.
    required property NewTermDraft draft
    readonly property bool formOpen: draft.open
    readonly property string termName: draft.name

    title: "Start a new term"
    iconKind: IconKind.Calendar
    intro: "Finished the semester? Archive " + section.record.classCount
           + (section.record.classCount === 1 ? " class" : " classes")
           + " to clear your timetable. Grades stay, under that past term."

    PushButton {
        id: startButton
        objectName: "startNewTerm"
        Accessible.ignored: !visible
        visible: !section.formOpen
        fill: Theme.accentSoft
        ink: Theme.accentInk
        text: "Start a new term"
        onActivated: {
            section.draft.name = section.record.draftTermName
            section.draft.open = true
            nameField.field.focusInput()
        }
    }
    Column {
        objectName: "newTermForm"
        visible: section.formOpen
        width: section.contentWidth
        spacing: 12

        LabeledField {
            id: nameField
            objectName: "newTermName"
            width: parent.width
            label: "Name this term"
            placeholderText: "e.g. Fall 2026"
            // As long as a term's name is kept.
            field.maximumLength: 64
            text: section.termName
            onEdited: (text) => section.draft.name = text
        }
        Row {
            spacing: 10

            PushButton {
                objectName: "cancelNewTerm"
                fill: Theme.accentSoft
                ink: Theme.accentInk
                text: "Cancel"
                onActivated: {
                    section.draft.open = false
                    startButton.forceActiveFocus(Qt.TabFocusReason)
                }
            }
            PushButton {
                objectName: "archiveTerm"
                enabled: section.termName !== ""
                primary: true
                text: "Archive"
                onActivated: {
                    const name = section.termName
                    section.draft.open = false
                    startButton.forceActiveFocus(Qt.TabFocusReason)
                    MainWindow.archiveTerm(name)
                }
            }
        }
    }
}
