pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One group of the Tasks page: its heading and its tasks.
Column {
    id: group

    required property string title
    required property RowModel rows
    required property bool overdue

    signal complete(string id)
    signal reopen(string id)
    signal open(string id)

    spacing: 8

    Text {
        text: group.title
        textFormat: Text.PlainText
        color: group.overdue ? Theme.dangerInk : Theme.muted
        font.pixelSize: 14
        font.weight: 600
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Repeater {
        model: group.rows

        delegate: TaskRow {
            width: group.width
            completingId: MainWindow.completingTaskId
            onComplete: (id) => group.complete(id)
            onReopen: (id) => group.reopen(id)
            onOpen: (id) => group.open(id)
        }
    }
}
