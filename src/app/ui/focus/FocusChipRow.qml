pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// A row of number chips across its whole width, 10 px apart, each as wide as the others.
Row {
    id: row

    required property var values
    required property int chosen
    property string unit
    // The accessible label after each number (" minutes", " rounds").
    required property string spoken

    signal picked(int value)

    spacing: 10
    height: chips.count > 0 ? 58 : 0

    Repeater {
        id: chips
        model: row.values
        FocusChip {
            required property var modelData
            value: Number.isInteger(modelData) ? modelData : 0
            unit: row.unit
            width: Math.max(contentWidth, (row.width - row.spacing * (chips.count - 1)) / chips.count)
            selected: value === row.chosen
            Accessible.name: value + row.spoken
            Accessible.ignored: !visible
            onActivated: row.picked(value)
        }
    }
}
