import QtQuick
import QuillMark

// One page entry of the sidebar: icon, label (wide only) and, for Tasks, the open-task badge,
// whose count the accessible name also gives.
PressButton {
    id: entry

    property string label
    property int iconKind: 0
    property bool wide: true
    property bool selected: false
    property bool hasBadge: false
    property int badgeCount: 0
    readonly property bool showsBadge: hasBadge && wide && badgeCount > 0

    height: 48
    outlineRadius: 16
    Accessible.name: hasBadge && badgeCount >= 1 ? label + ", " + badgeCount + " open" : label
    toggle: true
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: entry.selected ? Theme.accentSoft
                              : Qt.rgba(Theme.glassStrong.r, Theme.glassStrong.g, Theme.glassStrong.b,
                                        entry.hovered ? Theme.glassStrong.a : 0)
        Behavior on color {
            ColorAnimation { duration: Theme.reduceMotion ? 0 : 200 }
        }
    }
    Icon {
        id: icon
        kind: entry.iconKind
        size: 22
        x: entry.wide ? 16 : (entry.width - size) / 2
        y: 13
        color: entry.selected ? Theme.accentInk : Theme.muted
    }
    Text {
        objectName: "entryLabel"
        visible: entry.wide
        x: icon.x + icon.width + 14
        width: entry.width - x - 12 - (entry.showsBadge ? badge.width + 14 : 0)
        height: 48
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: entry.label
        color: entry.selected ? Theme.accentInk : Theme.ink
        font.pixelSize: 16
        font.weight: entry.selected ? 650 : 500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    OpenTaskBadge {
        id: badge
        objectName: entry.hasBadge ? "openTaskBadge" : ""
        visible: entry.showsBadge
        count: entry.badgeCount
        selected: entry.selected
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 13
    }
}
