import QtQuick
import QuillMark

// The text-only 36 px button of the account card ("Sign out"): a red label 12 px from each end
// and, under the pointer, a faint red fill that comes at once.
Pressable {
    id: button

    property string label

    signal clicked()

    implicitWidth: Math.ceil(labelText.implicitWidth) + 24
    implicitHeight: Theme.chipHeight
    width: implicitWidth
    height: Theme.chipHeight
    radius: Theme.radiusChip
    bodyColor: hovered ? Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, 0.12) : "transparent"
    Accessible.name: label
    onActivated: button.clicked()

    Text {
        id: labelText
        objectName: "quietLabel"
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        color: Theme.dangerInk
        font.pointSize: Theme.points(15)
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
