pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One row of the pasted timetable's review: its include tick, its cells (each edit goes out with
// the row and column numbers) and the reason it cannot be read.
Column {
    id: entry

    required property int index
    required property string name
    required property string days
    required property string start
    required property string end
    required property string room
    required property string problem
    required property bool alreadyThere
    required property bool included

    spacing: 4

    Row {
        spacing: 6
        ChoiceChip {
            text: entry.included ? "✓" : " "
            selected: entry.included
            width: 30
            // As tall as the row's cells.
            height: 30
            Accessible.name: "Include " + entry.name
            onActivated: TimetablePasteActions.timetableToggleRow(entry.index)
        }
        Repeater {
            model: [
                { column: 0, text: entry.name, width: 96, label: "Course" },
                { column: 1, text: entry.days, width: 60, label: "Days" },
                { column: 2, text: entry.start, width: 56, label: "Start" },
                { column: 3, text: entry.end, width: 56, label: "End" },
                { column: 4, text: entry.room, width: 56, label: "Room" }
            ]
            delegate: Rectangle {
                id: cellBox
                required property var modelData
                width: modelData.width
                height: 30
                radius: 8
                color: Theme.inset
                border.width: cellInput.activeFocus ? 2 : 1
                border.color: cellInput.activeFocus ? Theme.accentInk : Theme.line
                TextInput {
                    id: cellInput
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    // Unfocused cells show their beginning, not the end the cursor sits at.
                    autoScroll: activeFocus
                    color: Theme.ink
                    font.pixelSize: 12
                    text: cellBox.modelData.text
                    Accessible.role: Accessible.EditableText
                    Accessible.name: cellBox.modelData.label
                    onTextEdited: TimetablePasteActions.timetableCellEdited(entry.index, cellBox.modelData.column, text)
                }
            }
        }
    }
    Text {
        visible: text.length > 0
        leftPadding: 36
        text: entry.problem.length > 0 ? entry.problem : (entry.alreadyThere ? "Already in your planner." : "")
        textFormat: Text.PlainText
        color: entry.problem.length > 0 ? Theme.dangerInk : Theme.muted
        font.pixelSize: 12
    }
}
