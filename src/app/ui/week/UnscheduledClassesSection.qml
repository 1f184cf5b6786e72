pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "NOT YET SCHEDULED": a chip for each class without meeting days; a chip opens the class form.
Rectangle {
    id: section
    objectName: "unscheduledBox"

    required property var classes

    signal addTimes(string classId)

    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: Theme.accentSubtle
    border.width: 1
    border.color: Theme.accentSoft
    Accessible.ignored: true

    Column {
        id: column
        x: 14
        y: 14
        width: section.width - 28
        spacing: 10

        Text {
            text: "NOT YET SCHEDULED"
            color: Theme.faint
            font.pointSize: Theme.points(11.5)
            font.weight: 700
            font.letterSpacing: 1.2
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        // One line, however many: it scrolls sideways (wheel, drag, and to the chip the
        // keyboard reaches), making only the chips near its view.
        InViewStrip {
            id: strip
            objectName: "unscheduledStrip"
            width: column.width
            height: 34
            spacing: 8
            model: section.classes
            delegate: Pressable {
                id: chip
                objectName: "unscheduledChip"
                required property int index
                required property string key
                required property string name
                // The strip leads Tab from chip to chip; a chip it keeps for reuse is hidden.
                activeFocusOnTab: false
                ReusedRow {
                    id: chipReuse
                    row: chip
                }
                // A name longer than the strip is cut short inside it, so the chip is seen whole.
                width: Math.min(label.implicitWidth + 40, strip.width)
                height: 34
                radius: 17
                // The tint laid on the card colour, not on the box's own wash: the label
                // needs the lighter ground to stand out 4.5:1.
                bodyColor: Qt.tint(Theme.card, Theme.accentSoft)
                hoverTint: true
                tintColor: Theme.accentInk
                Accessible.name: RecordName.of("Add times for", chip.name, "this class")
                Accessible.ignored: !visible
                onActivated: section.addTimes(chip.key)

                Text {
                    id: label
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, chip.width - 40)
                    text: chip.name
                    elide: Text.ElideRight
                    color: Theme.accentInk
                    font.pointSize: Theme.points(13.5)
                    font.weight: 600
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
            }
        }
    }
}
