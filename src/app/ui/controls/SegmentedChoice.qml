pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// A row of pill options of which the one at `selectedIndex` shows as selected. The owner
// supplies `options` (objects or choiceOption values with label, fill and ink) and moves the
// selection when `chosen` arrives; the row never changes it itself.
Item {
    id: choice

    // Name of the whole choice, for the options' accessible labels.
    property string label
    property var options: []
    property int selectedIndex: -1

    signal chosen(int index)

    // Widths and positions of the options, computed from their preferred widths: spare room
    // goes to them in equal parts, a shortfall is taken towards their 96 px minimums.
    property var widths: []
    property var positions: []
    readonly property int count: repeater.count
    readonly property real preferredWidth: sumPreferred() + Math.max(0, count - 1) * 12

    implicitWidth: preferredWidth
    implicitHeight: count > 0 ? 44 : 0

    function sumPreferred() {
        let sum = 0
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            sum += item ? item.preferredWidth : 96
        }
        return sum
    }

    function relayout() {
        const n = repeater.count
        const prefs = []
        for (let i = 0; i < n; ++i) {
            const item = repeater.itemAt(i)
            prefs.push(item ? item.preferredWidth : 96)
        }
        const room = choice.width - Math.max(0, n - 1) * 12
        const total = prefs.reduce((a, b) => a + b, 0)
        let shrinkable = 0
        for (const p of prefs) shrinkable += p - 96
        const w = []
        const x = []
        let at = 0
        for (let i = 0; i < n; ++i) {
            let width = prefs[i]
            if (room >= total)
                width += (room - total) / n
            else if (shrinkable > 0)
                width = Math.max(96, width - Math.min(total - room, shrinkable) * (prefs[i] - 96) / shrinkable)
            w.push(width)
            x.push(at)
            at += width + 12
        }
        choice.widths = w
        choice.positions = x
    }

    onWidthChanged: relayout()

    Repeater {
        id: repeater
        model: choice.options
        onCountChanged: choice.relayout()

        ChoiceOptionCell {
            required property var modelData
            required property int index

            x: choice.positions[index] ?? 0
            width: choice.widths[index] ?? preferredWidth
            choiceLabel: choice.label
            label: modelData.label
            fill: modelData.fill
            ink: modelData.ink
            selected: index === choice.selectedIndex
            onPreferredWidthChanged: choice.relayout()
            Component.onCompleted: choice.relayout()
            onActivated: choice.chosen(index)
        }
    }
}
