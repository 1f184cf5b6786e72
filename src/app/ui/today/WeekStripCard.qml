pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The week being looked at: its range, the buttons that move it, and one cell per day.
Item {
    id: strip

    required property todayView view

    signal shiftWeek(int days)
    signal setWeek(int offset)
    signal openPlanner()

    // Once the student moves the week, the week now on show is spoken as it appears, as the Week
    // page speaks its own; "This week" pressed on this week, or a refresh, says nothing.
    property bool paged: false
    function move(days) {
        const shown = strip.view.weekLabel
        strip.shiftWeek(days)
        if (strip.view.weekLabel !== shown)
            strip.paged = true
    }

    readonly property real innerWidth: Math.max(0, width - 36)
    readonly property real dayCellWidth: Math.max(0, (width - 72) / 7)

    implicitHeight: headerRow.height + 144

    GlassCardShadow {
        target: card
    }
    Item {
        id: card
        anchors.fill: parent
    }

    Item {
        id: headerRow
        x: 18
        y: 16
        width: strip.innerWidth
        height: Math.max(32, title.implicitHeight)

        Text {
            id: title
            objectName: "weekRange"
            x: 4
            width: Math.max(0, buttons.x - 8 - x)
            height: headerRow.height
            verticalAlignment: Text.AlignVCenter
            clip: true
            text: strip.view.weekLabel
            textFormat: Text.PlainText
            color: Theme.muted
            font.pointSize: Theme.points(12.5)
            font.weight: 700
            font.letterSpacing: 1.6
            Accessible.role: Accessible.StaticText
            Accessible.name: text

            Announcement {
                message: strip.paged ? strip.view.weekLabel : ""
            }
        }
        Row {
            id: buttons
            x: headerRow.width - 4 - width
            y: (headerRow.height - 32) / 2
            spacing: 8

            WeekArrowButton {
                objectName: "previousWeek"
                icon: IconKind.ChevronLeft
                tip: "Previous week"
                onActivated: strip.move(-7)
            }
            WeekTextButton {
                objectName: "thisWeek"
                text: strip.view.weekChip
                description: strip.view.weekChip + ", back to this week"
                fill: Theme.accentSubtle
                onActivated: strip.move(0)
            }
            WeekArrowButton {
                objectName: "nextWeek"
                icon: IconKind.ChevronRight
                tip: "Next week"
                onActivated: strip.move(7)
            }
            WeekTextButton {
                objectName: "planner"
                text: "Planner"
                description: "Open the week planner"
                fill: Theme.accentSoft
                onActivated: strip.openPlanner()
            }
        }
    }

    Repeater {
        model: strip.view.weekDays

        WeekDayCell {
            required property int index
            objectName: "weekDay" + index
            // Whole pixels, so the chosen day's shadow has no seam.
            x: Math.round(18 + index * (strip.dayCellWidth + 6))
            y: headerRow.y + headerRow.height + 12
            width: Math.floor(strip.dayCellWidth)
            height: 98
            onChosen: (offset) => strip.setWeek(offset)
        }
    }
}
