pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Add to calendar": saves the classes and open assignments as a calendar file to open in
// another calendar app; says what the file would hold, and where the last one went.
FadeInCard {
    id: section

    readonly property reminderSettings settings: ProfileMoreActions.reminderSettings

    title: "Add to calendar"
    iconKind: IconKind.Calendar
    intro: "Prefer your own calendar? Save your schedule as a calendar file and open it there; it "
           + "will deliver the class reminders too."

    // The button, what the file would hold, and where the last one went: 12 px apart.
    Column {
        width: section.contentWidth
        spacing: 12

        PushButton {
            objectName: "saveCalendarFile"
            enabled: section.settings.canExport
            keepsColours: true
            fill: Theme.accentSoft
            ink: Theme.accentInk
            icon: IconKind.Download
            text: "Save calendar file"
            onActivated: ProfileMoreActions.exportCalendar()
        }
        SettingsHint {
            objectName: "exportSummary"
            width: section.contentWidth
            text: section.settings.exportSummary
        }
        Repeater {
            model: section.settings.exportStatus !== "" ? 1 : 0
            delegate: SuccessNotice {
                width: section.contentWidth
                text: section.settings.exportStatus
                occasion: section.settings.exportStatusCount
            }
        }
    }
}
