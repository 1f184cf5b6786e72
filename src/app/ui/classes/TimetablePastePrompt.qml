import QtQuick
import QuillMark

// Offered while a new class is typed in: the whole timetable can be pasted instead, in a sheet
// that takes this form's place.
Item {
    id: prompt

    signal pasteTimetable()

    implicitHeight: 40

    PushButton {
        objectName: "timetablePastePrompt"
        implicitHeight: 40
        text: "Have your timetable? Paste it"
        icon: IconKind.Download
        fill: Theme.accentSoft
        ink: Theme.accentInk
        onActivated: prompt.pasteTimetable()
    }
}
