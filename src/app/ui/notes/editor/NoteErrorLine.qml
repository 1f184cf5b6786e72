import QtQuick
import QuillMark

// Why the open note's last save (or print, export or delete) failed, in one line of danger text.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: Theme.dangerInk
    font.pixelSize: Theme.typeDetail
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
}
