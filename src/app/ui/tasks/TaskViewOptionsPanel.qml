import QtQuick
import QuillMark

// The view options card: grouping, the class and type filters as chip rows, the archived-classes
// toggle and the way to Recently Deleted. Every control shows the rebuilt list and raises its
// choice; none keeps one of its own.
Item {
    id: panel

    required property bool byClass
    required property bool includeArchived
    required property RowModel classChips
    required property RowModel kindChips
    required property string subject
    required property string kind

    signal choose(string key, string value)
    signal openRecentlyDeleted()

    implicitHeight: content.implicitHeight + 36

    DropShadow {
        target: card
        offsetY: 12
        radius: Theme.radiusCard
        blur: 32
        color: Theme.hairline
    }
    Rectangle {
        id: card
        width: panel.width
        height: panel.height
        radius: Theme.radiusCard
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
    }
    Column {
        id: content
        x: 18
        y: 18
        width: panel.width - 36
        spacing: 12

        TaskOptionsCaption { text: "GROUP BY" }
        SegmentedChoice {
            width: Math.min(340, content.width)
            label: "Group by"
            options: [
                { label: "Due date", fill: Theme.inset, ink: Theme.ink },
                { label: "Class", fill: Theme.inset, ink: Theme.ink }
            ]
            selectedIndex: panel.byClass ? 1 : 0
            onChosen: (index) => panel.choose("group", index === 1 ? "class" : "due")
        }
        TaskOptionsCaption { text: "CLASS" }
        FilterChipRow {
            width: Math.min(contentWidth, content.width)
            chips: panel.classChips
            selected: panel.subject
            onChosen: (value) => panel.choose("subject", value)
        }
        TaskOptionsCaption { text: "TYPE" }
        FilterChipRow {
            width: Math.min(contentWidth, content.width)
            chips: panel.kindChips
            selected: panel.kind
            onChosen: (value) => panel.choose("kind", value)
        }
        Item {
            width: content.width
            height: 36

            Pressable {
                id: archived
                width: archivedLabel.implicitWidth + 28
                height: Theme.chipHeight
                radius: Theme.radiusChip
                // Hiding archived classes is a filter, so it shows in the accent while on.
                bodyColor: !panel.includeArchived ? Theme.brandStrong
                                                  : archived.hovered ? Theme.chip : Theme.inset
                borderColor: Theme.highlight
                borderWidth: Theme.dark && panel.includeArchived ? 1 : 0
                Accessible.name: archivedLabel.text
                Accessible.checkable: true
                Accessible.checked: !panel.includeArchived
                onActivated: panel.choose("archived", "")

                Behavior on bodyColor { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }

                Text {
                    id: archivedLabel
                    anchors.centerIn: parent
                    text: panel.includeArchived ? "Hide archived classes" : "Show archived classes"
                    textFormat: Text.PlainText
                    color: panel.includeArchived ? Theme.ink : Theme.white
                    font.pixelSize: Theme.typeSmallLabel
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Pressable {
                id: deleted
                x: parent.width - width
                width: deletedLabel.implicitWidth + 62
                height: Theme.chipHeight
                radius: Theme.radiusChip
                bodyColor: Theme.card
                borderColor: Theme.line
                borderWidth: 1
                hoverTint: true
                Accessible.name: "Recently Deleted"
                onActivated: panel.openRecentlyDeleted()

                Row {
                    anchors.centerIn: parent
                    spacing: 7

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        kind: IconKind.Trash
                        size: 17
                    }
                    Text {
                        id: deletedLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Recently Deleted"
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font.pixelSize: Theme.typeSmallLabel
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
