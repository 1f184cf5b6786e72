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
    Text {
        objectName: "exportSummary"
        width: section.contentWidth
        text: section.settings.exportSummary
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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
