import QtQuick
import QuillMark

// The "Daily nudge" switch of the reminders section: a 44 x 26 switch beside the label and the
// section's hint. The switch moves only when the rebuilt task says so.
Pressable {
    id: row

    required property bool on
    required property string hint

    implicitHeight: Math.max(26, texts.implicitHeight) + 12
    radius: 14
    ringRadius: 12
    bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6) : "transparent"
    Accessible.role: Accessible.CheckBox
    Accessible.name: "Daily nudge"
    Accessible.checkable: true
    Accessible.checked: on

    SwitchTrack {
        id: track
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        on: row.on
    }
    Column {
        id: texts
        anchors.left: track.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        PlanText {
            width: parent.width
            text: "Daily nudge"
            pixels: Theme.typeLabel
            font.weight: 600
        }
        PlanText {
            width: parent.width
            visible: row.hint.length > 0
            hint: true
            text: row.hint
            pixels: Theme.typeCaption
        }
    }
}
