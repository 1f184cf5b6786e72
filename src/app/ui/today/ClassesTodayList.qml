pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The meetings of the day the Today page shows, one card-like row each; one row at a time opens
// to show its details. Absent on a day without meetings.
Item {
    id: card

    required property todayView view
    // The demo harness opens the first row.
    required property bool demoOpen
    // The page's scrolling view: a day of many meetings makes only the rows in it.
    required property Flickable pageScroller

    // The key of the open row, kept by the page: a key names a meeting, so the same meeting
    // stays open through the Today refreshes and a free day in between, and none is open while
    // it is out of the list.
    required property string expandedKey

    signal editClass(string id)
    signal openClassNotebook(string id)
    // A row's top part was pressed: the page opens that meeting, or closes it when it is open.
    signal toggleClass(string key)

    readonly property todayView today: view
    readonly property int rowCount: today.dayClasses ? today.dayClasses.count : 0

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: card.width
        spacing: 12

        TodaySectionHeader {
            width: card.width
            title: card.today.classesTitle
            subtitle: card.today.classesCount
        }
        InViewRows {
            width: card.width
            spacing: 12
            flickable: card.pageScroller
            model: card.today.dayClasses

            delegate: ClassTodayRow {
                id: classRow
                ReusedRow {
                    id: classRowReuse
                    row: classRow
                }
                width: card.width
                expanded: classRow.key === card.expandedKey || (card.demoOpen && classRow.index === 0)
                onToggle: card.toggleClass(classRow.key)
                onOpenNotebook: (id) => card.openClassNotebook(id)
                onEditClass: (id) => card.editClass(id)
            }
        }
    }
}
