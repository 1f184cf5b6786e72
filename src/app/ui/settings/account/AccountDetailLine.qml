import QtQuick
import QuillMark

// The muted sentence under the account title: what signing in does, or which account it is.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    color: Theme.muted
    font.pointSize: Theme.points(14)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
