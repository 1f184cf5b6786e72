pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// Up to three exams ahead and the countdown to finals, as tiles in a grid of two columns on a
// wide window and three otherwise. Absent while there is nothing to count down to.
Item {
    id: card

    required property todayView view

    signal openTask(string id)
    signal openSemesterSettings()

    readonly property todayView today: view
    readonly property int tileCount: today.examsAhead ? today.examsAhead.count : 0
    readonly property int columns: Window.width >= 1180 ? 2 : 3
    readonly property real columnWidth: (width - 14 * (columns - 1)) / columns
    readonly property real gridHeight: Math.ceil(tileCount / columns) * 170 - 14

    implicitHeight: heading.height + 12 + gridHeight

    TodaySectionHeader {
        id: heading
        width: card.width
        title: "Exams ahead"
    }
    Item {
        y: heading.height + 12
        width: card.width
        height: card.gridHeight

        Repeater {
            model: card.today.examsAhead

            delegate: ExamAheadTile {
                id: tileItem
                x: (tileItem.index % card.columns) * (card.columnWidth + 14)
                y: Math.floor(tileItem.index / card.columns) * 170
                width: card.columnWidth
                onOpen: {
                    if (tileItem.noTask) card.openSemesterSettings()
                    else card.openTask(tileItem.taskId)
                }
            }
        }
    }
}
