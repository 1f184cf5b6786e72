import QtQuick
import QuillMark

// A switch row: the 44 x 26 switch at the start, then a title and the hint under it (the class
// form's flags, the e-mail preferences, the daily nudge). The whole row is one control;
// activating it asks the owner to flip the flag, and the switch moves when the owner says so.
Pressable {
    id: row

    property string title
    property string hint
    property bool checked: false

    implicitHeight: Math.max(26, texts.implicitHeight) + 12
    radius: 14
    ringRadius: 12
    bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6) : "transparent"
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: checked

    SwitchTrack {
        id: track
        objectName: "switchTrack"
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        on: row.checked
    }
    Column {
        id: texts
        x: track.x + track.width + 12
        width: Math.max(0, row.width - x - 6)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Text {
            objectName: "switchTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // Left out while empty, so a row without one is as tall as its title alone.
        Text {
            objectName: "switchDescription"
            visible: row.hint.length > 0
            width: parent.width
            text: row.hint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
