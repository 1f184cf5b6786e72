pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The work worth doing this week: a heading and a glass card holding either the list of open
// work due within the week or, when there is none, the empty state that leads to Tasks.
Item {
    id: section

    required property todayView view
    // The page's scrolling view: the list makes only the rows in it.
    required property Flickable pageScroller

    signal completeTaskSoon(string id)
    signal openTask(string id)
    signal startStudying(string id)
    // The empty state leads to the Tasks page.
    signal openTasks()

    readonly property todayView today: view
    readonly property int rowCount: today.thisWeek ? today.thisWeek.count : 0

    implicitHeight: heading.height + 12 + frame.height

    TodaySectionHeader {
        id: heading
        width: section.width
        title: section.today.timeOfDay
        subtitle: section.today.freeTimeHint
    }
    GlassCardShadow {
        target: frame
        // The card can be as long as thousands of rows: only its part near the page's view is
        // drawn.
        viewport: section.pageScroller
    }
    Item {
        id: frame
        y: heading.height + 12
        width: section.width
        height: section.rowCount > 0 ? list.implicitHeight : empty.implicitHeight

        Column {
            id: list
            visible: section.rowCount > 0
            x: 8
            width: section.width - 16
            // With the first row's empty divider line, 6 px above its content.
            topPadding: 5
            bottomPadding: 6

            InViewRows {
                width: list.width
                flickable: section.pageScroller
                model: section.today.thisWeek

                delegate: ThisWeekRow {
                    width: list.width
                    onCompleteTask: (id) => section.completeTaskSoon(id)
                    onOpenTask: (id) => section.openTask(id)
                    onStartStudying: (id) => section.startStudying(id)
                }
            }
        }
        Loader {
            id: empty
            width: section.width
            active: section.rowCount === 0
            // By address: this Qt cannot build an inline component of a bound file in a loader.
            source: "ThisWeekEmpty.qml"
            onLoaded: (empty.item as ThisWeekEmpty).addTask.connect(section.openTasks)
        }
    }
}
