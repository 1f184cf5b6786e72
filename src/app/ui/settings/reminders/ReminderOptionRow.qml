import QtQuick
import QuillMark

// One on/off option of the Reminders section: icon tile, title over its note, and a switch that
// shows `on` as the settings record holds it. Activating it asks for the opposite.
Pressable {
    id: row

    property string title
    property string note
    property int icon: IconKind.None
    property bool checked: false

    readonly property real textHeight: titleText.implicitHeight + 1 + noteText.implicitHeight

    implicitHeight: Math.max(36, textHeight) + 12
    radius: 14
    ringRadius: 12
    bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6) : "transparent"
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: checked

    IconTile {
        objectName: "optionTile"
        x: 6
        y: (row.height - 36) / 2
        size: 36
        kind: row.icon
    }
    Column {
        x: 54
        y: (row.height - row.textHeight) / 2
        width: Math.max(0, row.width - 116)
        spacing: 1

        Text {
            id: titleText
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            lineHeight: 1
            color: Theme.ink
            font.pointSize: Theme.points(15)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FieldHint {
            id: noteText
            width: parent.width
            text: row.note
        }
    }
    SwitchTrack {
        x: row.width - 50
        y: (row.height - 26) / 2
        on: row.checked
    }
}
