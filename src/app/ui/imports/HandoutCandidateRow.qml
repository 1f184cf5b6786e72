pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One piece of dated work found in a handout: its tick, its kind and source line, and its title
// and due date, which the student may edit (each edit goes out with the row's number).
Column {
    id: row

    required property int index
    required property string dueText
    required property string kindLabel
    required property string sourceText
    required property string timeText
    required property string title
    required property bool needsDate
    required property bool include

    signal toggle(int index)
    // "title" or "due" of row `index` edited.
    signal itemEdited(string field, int index, string text)

    spacing: 4

    Row {
        spacing: 8
        ChoiceChip {
            text: row.include ? "✓" : " "
            selected: row.include
            width: 36
            Accessible.name: "Include " + row.title
            onActivated: row.toggle(row.index)
        }
        TextField {
            width: row.width - 36 - 120 - 16
            height: 36
            text: row.title
            label: "Title"
            fontSize: 13
            onEdited: (text) => row.itemEdited("title", row.index, text)
        }
        TextField {
            width: 120
            height: 36
            text: row.dueText
            label: "Due date"
            placeholderText: "YYYY-MM-DD"
            fontSize: 13
            onEdited: (text) => row.itemEdited("due", row.index, text)
        }
    }
    Row {
        x: 44
        width: row.width - 44
        spacing: 6
        Text {
            id: kind
            text: row.kindLabel + (row.timeText.length > 0 ? " " + row.timeText : "")
                  + (row.needsDate ? " · needs a date" : "")
            textFormat: Text.PlainText
            color: row.needsDate ? Theme.dangerInk : Theme.accentInk
            font.pixelSize: 11
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width - kind.implicitWidth - 6
            text: row.sourceText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
