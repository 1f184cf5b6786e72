import QtQuick
import QuillMark

// One option of the view-mode switch: icon and label centred, raised on a pill when active.
Pressable {
    id: cell

    property string switchLabel
    property string label
    property int icon: IconKind.None
    property bool active: false

    readonly property real preferredWidth: 16 + 7 + labelText.implicitWidth
    readonly property color ink: active ? Theme.ink : Theme.muted

    height: 36
    radius: 10
    // A checkable button, as a segmented choice's option.
    Accessible.name: switchLabel + ": " + label
    Accessible.checkable: true
    Accessible.checked: active

    DropShadow {
        target: pill
        visible: cell.active
        blur: 4
        radius: 10
        color: Theme.hairline
    }
    Rectangle {
        id: pill
        objectName: "activePill"
        width: cell.width
        height: cell.height
        radius: 10
        color: cell.active ? Theme.card : "transparent"
        Accessible.ignored: true
    }
    Row {
        anchors.centerIn: parent
        height: cell.height
        spacing: 7

        Icon {
            y: 10
            kind: cell.icon
            size: 16
            color: cell.active ? Theme.accentInk : Theme.muted
        }
        Text {
            id: labelText
            height: cell.height
            verticalAlignment: Text.AlignVCenter
            text: cell.label
            textFormat: Text.PlainText
            color: cell.ink
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
