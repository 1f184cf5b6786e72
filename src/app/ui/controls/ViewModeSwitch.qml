import QtQuick
import QuillMark

// The two-way layout switch: "Widgets" (grid) and the page's other arrangement. The owner says
// which is active; `chosen(true)` means Widgets was picked, even when it already was.
Rectangle {
    id: track

    // Name of the switch, for the options' accessible labels ("Task layout").
    property string label
    property bool widgetsSelected: false
    property string otherLabel: "List"
    property int otherIcon: IconKind.List

    signal chosen(bool widgets)

    // The room left in the track goes to the two options in equal parts.
    readonly property real spare: width - 12 - first.preferredWidth - second.preferredWidth

    implicitWidth: 232
    implicitHeight: Theme.controlHeight
    width: 232
    height: Theme.controlHeight
    radius: 14
    color: Theme.track

    ViewModeOptionCell {
        id: first
        objectName: "widgetsOption"
        x: 4
        y: 4
        width: preferredWidth + track.spare / 2
        switchLabel: track.label
        label: "Widgets"
        icon: IconKind.Widgets
        active: track.widgetsSelected
        onActivated: track.chosen(icon === IconKind.Widgets)
    }
    ViewModeOptionCell {
        id: second
        objectName: "otherOption"
        x: first.x + first.width + 4
        y: 4
        width: preferredWidth + track.spare / 2
        switchLabel: track.label
        label: track.otherLabel
        icon: track.otherIcon
        active: !track.widgetsSelected
        onActivated: track.chosen(icon === IconKind.Widgets)
    }
}
