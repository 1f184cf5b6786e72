import QtQuick
import QuillMark

// One band of the custom scale as typed: its letter, the percentage it starts at and its grade
// points, with a button that removes it. Every keystroke goes out as `bandEdited`, and
// `bandDone` once a field is left (Return, the keyboard moving on, the row going; not its own
// editing menu), which is when the band is stored; the row keeps its inputs, so typing never
// loses the caret.
Item {
    id: row

    required property int index
    required property string letter
    required property string minimum
    required property string points
    // What is wrong with each field, or empty: its description.
    property string letterProblem
    property string minimumProblem
    property string pointsProblem

    signal bandEdited(int index, string field, string value)
    signal removeBand(int index)
    signal bandDone()

    readonly property string removeLabel: RecordName.of("Remove", row.letter, "this band")
    // The minimum and points inputs share what the letter, the button and the gaps leave, and
    // never go below 72 px each, so the row asks for 90 + 72 + 72 + 36 and three gaps.
    readonly property real shareWidth: Math.max(72, (row.width - 90 - 36 - 24) / 2)

    implicitWidth: 90 + 72 + 72 + 36 + 3 * 8
    implicitHeight: 40
    Component.onDestruction: row.bandDone()

    function focusLetter() { letterField.focusInput() }

    TextField {
        id: letterField
        width: 90
        height: 40
        fontSize: 14
        label: "Grade"
        message: row.letterProblem
        placeholderText: "A"
        hintIsExample: true
        text: row.letter
        // A letter is kept to 6 units, as the scale stores it.
        maximumLength: 6
        lengthInUnits: true
        onEdited: (text) => row.bandEdited(row.index, "letter", text)
        onAccepted: row.bandDone()
        onEditingChanged: if (!editing) row.bandDone()
    }
    TextField {
        x: 98
        width: row.shareWidth
        height: 40
        fontSize: 14
        label: "Minimum percentage"
        message: row.minimumProblem
        placeholderText: "93"
        hintIsExample: true
        text: row.minimum
        validator: RegularExpressionValidator { regularExpression: /-?[0-9]*[.]?[0-9]*/ }
        onEdited: (text) => row.bandEdited(row.index, "min", text)
        onAccepted: row.bandDone()
        onEditingChanged: if (!editing) row.bandDone()
    }
    TextField {
        x: 98 + row.shareWidth + 8
        width: row.shareWidth
        height: 40
        fontSize: 14
        label: "Grade points"
        message: row.pointsProblem
        placeholderText: "4.0"
        hintIsExample: true
        text: row.points
        validator: RegularExpressionValidator { regularExpression: /-?[0-9]*[.]?[0-9]*/ }
        onEdited: (text) => row.bandEdited(row.index, "points", text)
        onAccepted: row.bandDone()
        onEditingChanged: if (!editing) row.bandDone()
    }
    IconButton {
        id: remove
        objectName: "removeBand"
        destructive: true
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        icon: IconKind.Trash
        iconSize: 15
        ink: Theme.muted
        fill: remove.hovered ? Theme.track : "transparent"
        tip: row.removeLabel
        // Bands are matched by place: unless it was the last, this row stays and shows the next
        // band, so the keyboard goes to its letter rather than staying on the Remove of another.
        onActivated: {
            const byKey = remove.keyboardFocused
            row.removeBand(row.index)
            if (byKey && remove.activeFocus && remove.visible) letterField.focusInput()
        }
    }
}
