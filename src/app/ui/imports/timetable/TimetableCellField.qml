import QtQuick
import QuillMark

// One editable cell of a review row: a caption over a 40 px input. Every change of the input's
// text goes out whole with the row and column; what the row now reads comes back in its entry.
Item {
    id: cell

    required property string label
    required property string value
    required property int column
    required property int rowIndex
    // The row's problem when it is about this cell: the input's description.
    property string problem

    signal cellEdited(int rowIndex, int column, string text)

    readonly property real minimumWidth: Math.max(Math.ceil(caption.implicitWidth), 72)

    implicitWidth: minimumWidth
    implicitHeight: caption.implicitHeight + 44
    Accessible.ignored: true

    Text {
        id: caption
        width: cell.width
        height: cell.height - 44
        text: cell.label
        textFormat: Text.PlainText
        color: Theme.muted
        font.pointSize: Theme.points(12.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    TextField {
        objectName: "cellInput"
        y: cell.height - 40
        width: Math.max(cell.width, 72)
        height: 40
        fontSize: 14
        text: cell.value
        label: "Row " + (cell.rowIndex + 1) + " " + cell.label
        message: cell.problem
        // The course, room and teacher each as long as a row may be (200 characters).
        maximumLength: cell.column === 0 || cell.column === 4 || cell.column === 5 ? 200 : 0
        onEdited: (text) => cell.cellEdited(cell.rowIndex, cell.column, text)
    }
}
