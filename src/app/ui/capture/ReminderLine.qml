import QtQuick
import QuillMark

// What reminder the draft will get, after a small bell. One line, never shortened. A line that
// says the reminder cannot be kept is a problem with what was typed: spoken as it appears.
Item {
    id: line

    property string text
    property bool problem: false

    implicitWidth: 24 + label.implicitWidth
    implicitHeight: Math.max(16, label.implicitHeight)
    Accessible.ignored: true

    Icon {
        y: (line.height - 16) / 2
        kind: IconKind.Bell
        size: 16
        color: Theme.accent
    }
    Text {
        id: label
        x: 24
        height: line.height
        verticalAlignment: Text.AlignVCenter
        text: line.text
        textFormat: Text.PlainText
        color: Theme.muted
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        // A problem's words are the notification's, not read twice.
        Accessible.ignored: text.length === 0 || line.problem
    }
    // Its words follow each key typed: told as they appear, the field's description holding them
    // as they stand.
    Announcement {
        message: line.problem ? line.text : ""
        retells: false
    }
}
