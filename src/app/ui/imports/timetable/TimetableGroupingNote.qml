import QtQuick
import QuillMark

// What grouping does, under the grouping option's label.
Text {
    text: "A lecture and its lab become one class with two meeting times."
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: Theme.muted
    font.pixelSize: Theme.typeCaption
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
