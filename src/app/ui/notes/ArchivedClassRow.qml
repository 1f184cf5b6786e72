import QtQuick
import QuillMark

// An archived class at the end of the notes sidebar: its name, centred; activating it opens
// the class for editing. No fill of its own, only the press scale and the focus ring.
Pressable {
    id: row

    required property string name

    implicitHeight: Math.max(44, label.implicitHeight)
    radius: 12
    Accessible.name: RecordName.of("Edit archived class", name, "")

    Text {
        id: label
        x: (row.width - width) / 2
        y: (row.height - height) / 2
        text: row.name
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
