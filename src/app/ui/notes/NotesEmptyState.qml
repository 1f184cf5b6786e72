import QtQuick
import QuillMark

// The notes page of a planner without classes: what notebooks are and the two ways on, a new
// class or a note in the Inbox. The column is centred in the content area.
Item {
    id: empty

    signal addClass()
    signal newNote()

    Column {
        id: column
        x: 32
        width: Math.max(0, empty.width - 64)
        y: Math.max(32, (empty.height - height) / 2)
        spacing: 12

        IconTile {
            x: (column.width - size) / 2
            size: 64
            kind: IconKind.Book
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Notes live in a notebook per class"
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: 24
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Add a class and its notebook appears here, or write in the Inbox."
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            x: (column.width - width) / 2
            spacing: 10

            SidebarActionButton {
                objectName: "addFirstClass"
                width: implicitWidth
                height: Theme.controlHeight
                minimumWidth: 0
                text: "Add your first class"
                primary: true
                onActivated: empty.addClass()
            }
            SidebarActionButton {
                objectName: "emptyNewNote"
                width: implicitWidth
                height: Theme.controlHeight
                minimumWidth: 0
                text: "New note"
                onActivated: empty.newNote()
            }
        }
    }
}
