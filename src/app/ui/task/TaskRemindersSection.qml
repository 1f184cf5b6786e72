import QtQuick
import QuillMark

// The "Reminders" card of the task sheet: the daily nudge, and while it can nudge, the early
// warnings and either the snooze choices or the snoozed line.
PlanCard {
    id: section

    readonly property taskDetail detail: TaskDetailActions.taskDetail

    title: "Reminders"

    DailyNudgeRow {
        width: parent.width
        on: section.detail.nudgeOn
        hint: section.detail.reminderStatus
        onActivated: TaskDetailActions.setTaskReminder()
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

        ReminderLeadsRow { detail: TaskDetailActions.taskDetail }
    }
    Component {
        id: snoozeBlock

        SnoozeChoicesRow { detail: TaskDetailActions.taskDetail }
    }
    Component {
        id: snoozedBlock

        SnoozedReminderRow { snoozedText: TaskDetailActions.taskDetail.snoozedText }
    }
}
