pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The class form's meeting times: one card per meeting, then "Add another meeting time" while
// the class has fewer than twenty.
Column {
    id: times

    required property RowModel meetings
    required property bool canAdd

    signal addMeeting()
    signal removeMeeting(int index)
    signal fieldEdited(string field, int index, string text)
    signal toggleDay(int index, int day)

    spacing: 12

    Repeater {
        model: times.meetings
        MeetingRowEditor {
            width: times.width
            onRemove: (index) => times.removeMeeting(index)
            onFieldEdited: (field, index, text) => times.fieldEdited(field, index, text)
            onToggleDay: (index, day) => times.toggleDay(index, day)
        }
    }
    PushButton {
        visible: times.canAdd
        implicitHeight: Theme.controlHeight
        text: "Add another meeting time"
        icon: IconKind.Plus
        fill: Theme.accentSoft
        ink: Theme.accentInk
        // The keyboard stays on the button, for another; the new row shows above it, told by
        // the name it shows.
        onActivated: meetingAdded.after(() => times.addMeeting(),
                                        () => times.meetings.get(times.meetings.count - 1).title + " added")
    }
    AddedAnnouncement {
        id: meetingAdded
        count: times.meetings?.count ?? 0
    }
}
