pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The Reminders section: quiet hours (with their From and Until times while on, and the line
// saying what they do now), the after-class nudge and opening at login. A row asks for the
// opposite of what the settings record shows; its switch moves only when the record does.
SettingsCardFrame {
    id: section

    readonly property signInState record: MainWindow.signInState
    readonly property reminderSettings reminders: ProfileMoreActions.reminderSettings

    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: Math.max(0, section.width - 48)
        spacing: 14

        ReminderOptionRow {
            objectName: "quietHoursRow"
            width: column.width
            height: implicitHeight
            title: "Quiet hours"
            note: "Hold task nudges overnight. A class alarm still rings: you set that class for that morning."
            icon: IconKind.Moon
            checked: section.record.quietHoursOn
            onActivated: MainWindow.setQuietHoursEnabled(!section.record.quietHoursOn)
        }
        Column {
            objectName: "quietHoursBlock"
            width: column.width
            spacing: 10

            Repeater {
                model: section.reminders.quietOn ? 1 : 0
                delegate: QuietHoursPickers {
                    width: column.width
                    fromText: section.reminders.quietFrom
                    untilText: section.reminders.quietUntil
                    onEdited: (which, text) => ProfileMoreActions.quietHoursEdited(which, text)
                    onDone: ProfileMoreActions.quietHoursDone()
                }
            }
            Repeater {
                model: section.reminders.quietError !== "" ? 1 : 0
                delegate: ErrorNotice {
                    width: column.width
                    message: section.reminders.quietError
                    occasion: section.reminders.quietErrorCount
                }
            }
            SettingsHint {
                objectName: "quietLine"
                x: 54
                width: Math.max(0, column.width - 54)
                text: section.reminders.quietLine
            }
        }
        Rectangle {
            width: column.width
            height: 1
            color: Theme.line
            Accessible.ignored: true
        }
        ReminderOptionRow {
            objectName: "nudgeRow"
            width: column.width
            height: implicitHeight
            title: "Ask about homework after class"
            note: "A gentle nudge when a class ends, so new work gets written down."
            icon: IconKind.Chat
            checked: section.record.postClassNudge
            onActivated: MainWindow.setPostClassNudge(!section.record.postClassNudge)
        }
        Rectangle {
            width: column.width
            height: 1
            color: Theme.line
            Accessible.ignored: true
        }
        ReminderOptionRow {
            objectName: "loginRow"
            width: column.width
            height: implicitHeight
            title: "Open QuillMark at login"
            note: "Closing the window keeps QuillMark in the menu bar or tray so reminders still arrive. Quit from its icon."
            icon: IconKind.Power
            checked: section.record.openAtLogin
            onActivated: MainWindow.setOpenAtLogin(!section.record.openAtLogin)
        }
    }
}
