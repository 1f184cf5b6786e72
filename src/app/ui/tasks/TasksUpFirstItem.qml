import QtQuick
import QuillMark

// The UP FIRST task as one button: the kicker in the class's colour, the title (at most 60 px of
// wrapped lines) and the class and due line. Activating it opens the task.
Pressable {
    id: item

    required property string title
    required property string className
    required property string due
    required property int classColor
    required property bool exam
    required property bool urgent

    signal open()

    implicitHeight: column.implicitHeight
    radius: 14
    Accessible.name: RecordName.of("Open", item.title, "task")
    onActivated: item.open()

    Column {
        id: column
        width: item.width
        spacing: 6

        KickerLabel {
            width: parent.width
            text: item.exam ? "UP FIRST · EXAM" : "UP FIRST"
            markColor: Theme.classColor(item.classColor, Theme.dark)
            textColor: Theme.classInk(item.classColor, Theme.dark)
        }
        Text {
            width: parent.width
            height: Math.min(implicitHeight, 60)
            text: item.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: 18
            font.weight: 700
            font.letterSpacing: -0.44
            Accessible.role: Accessible.StaticText
            Accessible.name: item.title
        }
        UpFirstDetailLine {
            width: parent.width
            className: item.className
            due: item.due
            urgent: item.urgent
        }
    }
}
