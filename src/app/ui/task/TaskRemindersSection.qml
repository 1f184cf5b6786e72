import QtQuick
import QuillMark

// The "Reminders" card of the task sheet: the daily nudge, and while it can nudge, the early
// warnings and either the snooze choices or the snoozed line.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
PlanCard {
    id: section

    required property taskDetail detail

    signal setTaskReminder()
    signal toggleLead(int index)
    signal snooze(int index)
    signal clearSnooze()

    title: "Reminders"

    // The keyboard goes to what takes the pressed chip's place ("Wake it"), which says nothing of
    // the snooze's end: told once, in the snoozed line's words.
    function snoozeFor(index) {
        snoozed.after(() => section.snooze(index), () => section.detail.snoozedText)
    }
    ChangeAnnouncement {
        id: snoozed
    }

    SwitchRow {
        width: parent.width
        title: "Daily nudge"
        checked: section.detail.nudgeOn
        hint: section.detail.reminderStatus
        onActivated: section.setTaskReminder()
    }
    Loader {
        width: parent.width
        active: section.detail.nudgeActive
        visible: active
        sourceComponent: leadsBlock
    }
    Loader {
        width: parent.width
        active: section.detail.nudgeActive && section.detail.snoozedText.length === 0
        visible: active
        sourceComponent: snoozeBlock
    }
    Loader {
        width: parent.width
        active: section.detail.nudgeActive && section.detail.snoozedText.length > 0
        visible: active
        sourceComponent: snoozedBlock
    }

    Component {
        id: leadsBlock

        ReminderLeadsRow {
            detail: section.detail
            onToggleLead: (index) => section.toggleLead(index)
        }
    }
    Component {
        id: snoozeBlock

        SnoozeChoicesRow {
            detail: section.detail
            onSnooze: (index) => section.snoozeFor(index)
        }
    }
    Component {
        id: snoozedBlock

        SnoozedReminderRow {
            snoozedText: section.detail.snoozedText
            onWake: section.clearSnooze()
        }
    }
}
