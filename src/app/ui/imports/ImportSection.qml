import QtQuick
import QuillMark

// The import part of Settings: bring a timetable in from a schedule (CSV) or calendar (ICS) file,
// look at what it would add, and apply or cancel it.
Column {
    id: section

    required property importPreview preview

    signal chooseScheduleFile()
    signal chooseCalendarFile()
    signal pasteTimetable()
    signal useSuggestedDates(bool use)
    signal cancelImport()
    signal confirmImport()

    spacing: 10

    Text {
        textFormat: Text.PlainText
        text: "Import"
        color: Theme.ink
        font.pixelSize: 17
        font.weight: 600
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        spacing: 8
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            text: "Choose CSV"
            onActivated: section.chooseScheduleFile()
        }
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            text: "Choose ICS"
            onActivated: section.chooseCalendarFile()
        }
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            text: "Paste timetable"
            onActivated: section.pasteTimetable()
        }
    }
    Column {
        width: section.width
        visible: section.preview.staged
        spacing: 8
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: section.preview.classCount + (section.preview.classCount === 1 ? " class" : " classes")
                  + " and " + section.preview.taskCount + (section.preview.taskCount === 1 ? " deadline" : " deadlines")
                  + " ready to import."
            wrapMode: Text.Wrap
            color: Theme.ink
            font.pixelSize: 14
        }
        ChoiceChip {
            visible: section.preview.suggestedTerm.length > 0
            text: "Use the suggested semester dates (" + section.preview.suggestedTerm + ")"
            selected: section.preview.useSuggestedDates
            onActivated: section.useSuggestedDates(!section.preview.useSuggestedDates)
        }
        Row {
            spacing: 8
            PushButton {
                height: 40
                fill: Theme.accentFaint
                ink: Theme.accentInk
                text: "Cancel"
                onActivated: section.cancelImport()
            }
            PushButton {
                height: 40
                fill: Theme.accent
                ink: Theme.onAccent
                text: "Apply import"
                onActivated: section.confirmImport()
            }
        }
    }
    Text {
        width: section.width
        visible: text.length > 0
        text: section.preview.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: 13
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Text {
        width: section.width
        visible: text.length > 0
        text: section.preview.notice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.okInk
        font.pixelSize: 13
    }
}
