pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Dates": the current term's name and the semester's three dates. Every keystroke goes to the
// profile form's draft; Save checks and stores them (the name is the profile page's), and its
// outcome shows beside it or in the settings page's error line.
FadeInCard {
    id: section
    objectName: "termDatesCard"

    readonly property signInState record: MainWindow.signInState

    // The refusal of the last Save, for a field it is about: that field's description.
    function refusalFor(field) {
        const fields = section.record.settingsErrorAt
        for (let i = 0; i < fields.length; ++i) {
            if (fields[i] === field) return section.record.settingsError
        }
        return ""
    }

    title: "Dates"
    intro: "Your classes only appear inside the semester's dates. Finals follow the semester's end "
           + "until you pick a date of your own."

    LabeledField {
        objectName: "termNameField"
        width: section.contentWidth
        label: "Current term (optional)"
        message: section.refusalFor("term-name")
        // As many characters as a term's name is stored with, as "Name this term" takes.
        field.maximumLength: 64
        placeholderText: "e.g. Fall 2026"
        text: section.record.draftTermName
        onEdited: (text) => MainWindow.profileFieldEdited("term-name", text)
    }
    Row {
        id: dates
        width: section.contentWidth
        spacing: 12

        readonly property real fieldWidth: Math.max(72, (width - 24) / 3)

        LabeledField {
            objectName: "termStartField"
            width: dates.fieldWidth
            label: "Classes start"
            message: section.refusalFor("term-start")
            placeholderText: "YYYY-MM-DD"
            showDot: true
            dotColor: Theme.brand
            text: section.record.draftTermStart
            onEdited: (text) => MainWindow.profileFieldEdited("term-start", text)
        }
        LabeledField {
            objectName: "finalsField"
            width: dates.fieldWidth
            label: "Finals begin"
            message: section.refusalFor("finals")
            placeholderText: "YYYY-MM-DD"
            showDot: true
            dotColor: Theme.brandLight
            text: section.record.draftFinals
            onEdited: (text) => MainWindow.profileFieldEdited("finals", text)
        }
        LabeledField {
            objectName: "termEndField"
            width: dates.fieldWidth
            label: "Semester ends"
            message: section.refusalFor("term-end")
            placeholderText: "YYYY-MM-DD"
            showDot: true
            dotColor: Theme.ink
            text: section.record.draftTermEnd
            onEdited: (text) => MainWindow.profileFieldEdited("term-end", text)
        }
    }
    FieldHint {
        objectName: "termDatesHint"
        width: section.contentWidth
        text: "Week numbers and exam countdowns use these dates."
    }
    Row {
        width: section.contentWidth
        height: Math.max(44, childrenRect.height)
        spacing: 14

        PushButton {
            id: save
            objectName: "saveTermDates"
            primary: true
            text: "Save"
            onActivated: MainWindow.saveProfile()
        }
        Repeater {
            model: section.record.settingsNotice !== "" ? 1 : 0
            delegate: SuccessNotice {
                width: section.contentWidth - save.width - 14
                height: Theme.controlHeight
                text: section.record.settingsNotice
                occasion: section.record.settingsNoticeCount
            }
        }
    }
}
