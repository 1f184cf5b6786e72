import QtQuick
import QuillMark

// The task up first as one button: its kind in the class colours, its title (at most two
// lines) and where it belongs with when it is due. Activating it opens the task.
Pressable {
    id: item

    required property string title
    required property string context
    required property string due
    required property bool urgent
    required property bool exam
    required property int colour

    radius: 14
    implicitHeight: stack.implicitHeight
    Accessible.name: RecordName.of("Open", title, "task")
    // Hidden, it is not announced.
    Accessible.ignored: !visible

    Column {
        id: stack
        width: item.width
        spacing: 6

        KickerLabel {
            width: stack.width
            text: item.exam ? "UP FIRST · EXAM" : "UP FIRST"
            markColor: Theme.classColor(item.colour, Theme.dark)
            textColor: Theme.classInk(item.colour, Theme.dark)
        }
        Text {
            objectName: "upFirstTitle"
            width: stack.width
            // Two lines at most, so the actions stay where the eye expects them.
            height: Math.min(implicitHeight, 60)
            text: item.title
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeTitle
            font.weight: 700
            font.letterSpacing: -0.44
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: item.title
            Accessible.ignored: !visible
        }
        UpFirstDetailLine {
            width: stack.width
            className: item.context
            due: item.due
            urgent: item.urgent
        }
    }
}
