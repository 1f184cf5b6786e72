import QtQuick
import QuillMark

// The UP FIRST item's line under its title: the class, " · " and when the task is due, on one
// line. A long class name gives way first, elided down to half the line, so that it neither runs
// past the card nor hides the due label; the due label is elided only where even the rest is
// too little.
Item {
    id: line

    required property string className
    required property string due
    required property bool urgent

    readonly property real nameRoom: Math.max(0, line.width - separator.implicitWidth)

    implicitHeight: Math.max(classPart.implicitHeight, duePart.implicitHeight)

    Text {
        id: classPart
        objectName: "upFirstClass"
        width: Math.min(implicitWidth, Math.max(line.nameRoom - duePart.implicitWidth,
                                                line.nameRoom / 2))
        text: line.className
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        Accessible.role: Accessible.StaticText
        Accessible.name: line.className + " · "
        Accessible.ignored: !visible
    }
    // Read with the class: a screen reader hears the line as it always did.
    Text {
        id: separator
        x: classPart.width
        text: " · "
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        Accessible.ignored: true
    }
    Text {
        id: duePart
        objectName: "upFirstDue"
        x: separator.x + separator.implicitWidth
        width: Math.max(0, line.width - x)
        text: line.due
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: line.urgent ? Theme.dangerInk : Theme.muted
        font.pixelSize: 15
        font.weight: line.urgent ? 600 : 400
        Accessible.role: Accessible.StaticText
        Accessible.name: line.due
        Accessible.ignored: !visible
    }
}
