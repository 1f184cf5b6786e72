import QtQuick
import QuillMark

// The New menu: one button per thing the student can add; "More" lists the rest in place.
SheetFrame {
    id: menu

    title: "New"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()

    Repeater {
        model: MainWindow.newMenu.entries

        delegate: PushButton {
            id: entry

            required property string key
            required property string label

            width: parent ? parent.width : 0
            height: 44
            text: entry.label
            fill: Theme.accentFaint
            ink: Theme.accentInk
            onActivated: MainWindow.openNewEntry(entry.key)
        }
    }
}
