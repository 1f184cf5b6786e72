import QtQuick
import QuillMark

// The due date and time as text the user can correct. Each input starts from the panel and,
// once the user edits it, keeps the user's text; every edit goes to the engine whole.
Row {
    id: due

    required property capturePanel panel

    signal setDay(string text)
    signal setTime(string text)

    readonly property real columnWidth: Math.max(72, (width - 12) / 2)

    spacing: 12

    Column {
        width: due.columnWidth
        spacing: 6
        Text {
            text: "Date"
            textFormat: Text.PlainText
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TextField {
            id: date
            objectName: "dueDateInput"
            width: parent.width
            label: "Due date"
            placeholderText: "No deadline"
            message: due.panel.errorField === "date" ? due.panel.error : ""
            text: due.panel.dateText
            // Holding the typed text ends the binding, so the panel no longer replaces it.
            onEdited: (typed) => {
                date.text = typed
                due.setDay(typed)
            }
        }
    }
    Column {
        width: due.columnWidth
        spacing: 6
        Text {
            text: "Time"
            textFormat: Text.PlainText
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TextField {
            id: time
            objectName: "dueTimeInput"
            width: parent.width
            label: "Due time"
            placeholderText: "All day"
            message: due.panel.errorField === "time" ? due.panel.error : ""
            text: due.panel.timeText
            onEdited: (typed) => {
                time.text = typed
                due.setTime(typed)
            }
        }
    }
}
