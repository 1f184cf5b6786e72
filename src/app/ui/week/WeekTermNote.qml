import QtQuick
import QuillMark

// The tinted box that says the shown week lies outside the semester.
Rectangle {
    id: note
    objectName: "weekTermNote"

    required property string text

    implicitHeight: body.implicitHeight + 20
    height: implicitHeight
    radius: 16
    color: Theme.accentSubtle
    border.width: 1
    border.color: Theme.accentSoft
    Accessible.ignored: true

    Text {
        id: body
        x: 14
        y: 10
        width: note.width - 28
        text: note.text
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pointSize: Theme.points(13.5)
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
