pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The card of one term that is over: "PAST TERM", the term's name with its GPA, and its classes.
GradesGlassCard {
    id: section

    required property string key
    required property string gpaText
    required property RowModel rows

    signal selectClass(string id)

    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        x: 20
        y: 20
        width: section.width - 40
        spacing: 6

        GradesCaption {
            x: 4
            text: "PAST TERM"
        }
        Item {
            width: column.width
            height: termName.implicitHeight
            Text {
                id: termName
                x: 4
                width: parent.width - 8 - 12 - gpa.implicitWidth
                text: section.key
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: Theme.typeLabel
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: gpa
                anchors.right: parent.right
                anchors.rightMargin: 4
                text: section.gpaText
                color: Theme.faint
                font.pixelSize: Theme.typeCaption
                font.weight: 600
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Repeater {
            model: section.rows
            GradesPastTermRow {
                id: pastRow
                width: column.width
                height: implicitHeight
                onActivated: section.selectClass(pastRow.key)
            }
        }
    }
}
