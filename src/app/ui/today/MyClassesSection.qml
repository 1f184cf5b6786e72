pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// Every current class as a chip that opens its form, then "Add class", in a grid of two
// columns on a wide window and three otherwise; "Timetable ›" opens the Week page. Only the
// chips near the page's visible area are made.
Item {
    id: section

    required property todayView view
    // The page's scrolling view, which decides which chips are made.
    required property Flickable pageScroller

    signal editClass(string id)
    signal addClass()
    signal openTimetable()

    readonly property RowModel classes: view.classChoices
    readonly property int chipCount: classes ? classes.count : 0
    readonly property int columns: Window.width >= 1180 ? 2 : 3
    readonly property real chipWidth: (width - 10 * (columns - 1)) / columns
    readonly property real gridHeight: Math.ceil((chipCount + 1) / columns) * 56 - 10

    implicitHeight: header.height + 12 + gridHeight

    TodaySectionHeader {
        id: header
        width: section.width
        title: "My classes"
        actionText: "Timetable \u203a"
        onActionClicked: section.openTimetable()
    }
    Item {
        id: grid
        y: header.height + 12
        width: section.width
        height: section.gridHeight

        InViewGrid {
            // The last column's gap lies past the section's edge.
            width: section.columns * (section.chipWidth + 10)
            height: section.gridHeight
            flickable: section.pageScroller
            cellWidth: section.chipWidth + 10
            cellHeight: 56
            model: section.classes

            delegate: MyClassChip {
                id: chipItem
                objectName: "myClassChip"
                width: section.chipWidth
                onActivated: section.editClass(chipItem.id)
            }
        }
        PressButton {
            objectName: "addClassButton"
            x: (section.chipCount % section.columns) * (section.chipWidth + 10)
            y: Math.floor(section.chipCount / section.columns) * 56
            width: section.chipWidth
            height: 46
            outlineRadius: 23
            bodyColor: hovered ? Theme.track : "transparent"
            borderColor: Theme.lineStrong
            borderWidth: 1.5
            Accessible.name: "Add class"
            onActivated: section.addClass()

            Icon {
                x: 14
                y: 15
                kind: IconKind.Plus
                size: 16
                color: Theme.muted
            }
            Text {
                x: 38
                width: Math.max(0, parent.width - 38 - 18)
                height: 46
                verticalAlignment: Text.AlignVCenter
                text: "Add class"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: Theme.typeLabel
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
