import QtQuick
import QuillMark

// The body of the Today page. On a wide window UP FIRST, the exams ahead, what is coming up
// and the quotes stand in a side column; otherwise they take their places in this one.
Item {
    id: main

    required property todayView view
    required property bool wide

    signal shiftWeek(int days)
    signal setWeek(int offset)
    signal openPlanner()
    signal openMeetingLink(string url)

    // The side column prefers 10 px like the main one, shares what is left 1 : 1.6 with it,
    // and never goes below 340 px.
    readonly property real sideWidth: wide ? Math.max(340, 10 + (width - 24 - 20) / 2.6) : 0
    readonly property real columnWidth: wide ? Math.max(0, width - 24 - sideWidth) : width

    readonly property Item sideColumn: side.item as Item

    // A card of the single column takes room only while it shows itself.
    function shownHeight(card) {
        return card && card.visible ? card.implicitHeight : 0
    }

    implicitHeight: 28 + Math.max(sections.implicitHeight, sideColumn ? sideColumn.implicitHeight : 0)

    Column {
        id: sections
        objectName: "mainSections"
        y: 28
        width: main.columnWidth
        spacing: 24

        NextClassCard {
            objectName: "nextClassCard"
            width: sections.width
            view: main.view
            onOpenMeetingLink: (url) => main.openMeetingLink(url)
        }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component { UpFirstCard { objectName: "upFirstCard" } }
        }
        WeekStripCard {
            objectName: "weekStrip"
            width: sections.width
            view: main.view
            onShiftWeek: (days) => main.shiftWeek(days)
            onSetWeek: (offset) => main.setWeek(offset)
            onOpenPlanner: main.openPlanner()
        }
        ClassesTodayCard { width: sections.width }
        GradePromptCard { width: sections.width }
        ThisWeekSection { width: sections.width }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component { ExamsAheadCard {} }
        }
        MyClassesSection { width: sections.width }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component { ComingUpCard {} }
        }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component { QuotesBlock {} }
        }
    }

    Loader {
        id: side
        objectName: "widgetsColumn"
        active: main.wide
        x: main.columnWidth + 24
        y: 28
        width: main.sideWidth
        sourceComponent: Component { TodayWidgetsColumn {} }
    }
}
