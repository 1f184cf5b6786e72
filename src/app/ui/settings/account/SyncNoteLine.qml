import QtQuick
import QuillMark

// The quiet sentence about where the planner is kept and how syncing goes.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: Theme.faint
    font.pointSize: Theme.points(13.5)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
