import QtQuick
import QtQuick.Layouts
import QuillMark

// A 36 px checkable chip of a form's option row: no hover tint; at least its label plus 28 px.
// With `checkable` false it is a chip-shaped action (such as "Remove") with no checked state.
Pressable {
    id: chip

    // The shown label (an options entry's label, never its key).
    property string text
    property bool selected: false
    property bool checkable: true
    // Optional leading icon.
    property int icon: IconKind.None

    readonly property color ink: selected ? Theme.accentInk : Theme.ink
    readonly property real minimumWidth: content.implicitWidth + 28

    implicitHeight: 36
    implicitWidth: minimumWidth
    Layout.minimumWidth: minimumWidth
    Layout.preferredWidth: minimumWidth
    bodyColor: selected ? Theme.accentSoft : Theme.inset
    borderColor: selected ? Theme.accentInk : Theme.line
    borderWidth: 1
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checkable && selected

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        Icon {
            visible: chip.icon !== IconKind.None
            kind: chip.icon
            size: 14
            color: chip.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            color: chip.ink
            font.pixelSize: 14
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
