import QtQuick
import QuillMark

// The small spaced capitals that head the Grades screens' cards and fields.
Text {
    property real size: 12.5
    property real spacing: 1.6

    textFormat: Text.PlainText
    color: Theme.faint
    // Half sizes (12.5, 11.5) are kept: a pixel size would round them up.
    font.pointSize: Theme.points(size)
    font.weight: 700
    font.letterSpacing: spacing
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
