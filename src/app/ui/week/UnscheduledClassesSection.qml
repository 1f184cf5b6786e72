pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "NOT YET SCHEDULED": a chip for each class without meeting days; a chip opens the class form.
Rectangle {
    id: section

    required property var classes

    signal addTimes(string classId)

    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: Theme.accentWash
    border.width: 1
    border.color: Theme.accentTint
    Accessible.ignored: true

    Column {
        id: column
        x: 14
        y: 14
        width: section.width - 28
        spacing: 10

        Text {
            text: "NOT YET SCHEDULED"
            color: Theme.muted
            font.pointSize: Theme.points(11.5)
            font.weight: 700
            font.letterSpacing: 1.2
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Row {
            spacing: 8
            Repeater {
                model: section.classes
                Pressable {
                    id: chip
                    required property string key
                    required property string name
                    width: label.implicitWidth + 40
                    height: 34
                    radius: 17
                    // The tint laid on the card colour, not on the box's own wash: the label
                    // needs the lighter ground to stand out 4.5:1.
                    bodyColor: Qt.tint(Theme.card, Theme.accentTint)
                    hoverTint: true
                    tintColor: Theme.accentInk
                    Accessible.name: RecordName.of("Add times for", chip.name, "this class")
                    Accessible.ignored: !visible
                    onActivated: section.addTimes(chip.key)

                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: chip.name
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
}
