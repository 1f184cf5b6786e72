import QtQuick
import QuillMark

// One e-mail preference: the switch at the start, its name over what it sends; the whole row
// is the one target that flips it.
Pressable {
    id: row

    required property emailPrefRow record
    required property int index

    signal toggled(int index)

    objectName: "emailPrefRow"

    readonly property bool hasDetail: row.record.detail !== ""
    readonly property real textHeight:
        titleText.implicitHeight + (hasDetail ? 1 + detailText.implicitHeight : 0)

    implicitHeight: Math.max(26, textHeight) + 12
    radius: 14
    ringRadius: 12
    bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6) : "transparent"
    Accessible.role: Accessible.CheckBox
    Accessible.name: row.record.title
    Accessible.description: row.record.detail
    Accessible.checkable: true
    Accessible.checked: row.record.on
    onActivated: row.toggled(row.index)

    SwitchTrack {
        x: 6
        y: (row.height - 26) / 2
        on: row.record.on
    }
    Column {
        x: 62
        y: (row.height - row.textHeight) / 2
        width: Math.max(0, row.width - 68)
        spacing: 1

        Text {
            id: titleText
            objectName: "emailPrefTitle"
            width: parent.width
            text: row.record.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: detailText
            objectName: "emailPrefDetail"
            visible: row.hasDetail
            width: parent.width
            text: row.record.detail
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
