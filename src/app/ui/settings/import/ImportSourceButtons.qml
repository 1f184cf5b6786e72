import QtQuick
import QuillMark

// The three ways in: a calendar file, a schedule table, a pasted timetable. None works while a
// calendar feed is being fetched.
Row {
    id: buttons

    required property bool busy

    signal chooseCalendarFile()
    signal chooseScheduleFile()
    signal pasteTimetable()

    spacing: 10

    PushButton {
        objectName: "chooseIcs"
        enabled: !buttons.busy
        primary: true
        text: "Choose ICS"
        onActivated: buttons.chooseCalendarFile()
    }
    PushButton {
        objectName: "chooseCsv"
        enabled: !buttons.busy
        keepsColours: true
        fill: Theme.accentSoft
        ink: Theme.accentInk
        text: "Choose CSV"
        onActivated: buttons.chooseScheduleFile()
    }
    PushButton {
        objectName: "pasteTimetable"
        enabled: !buttons.busy
        keepsColours: true
        fill: Theme.accentSoft
        ink: Theme.accentInk
        text: "Paste timetable"
        onActivated: buttons.pasteTimetable()
    }
}
