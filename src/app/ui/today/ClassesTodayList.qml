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

    signal editClass(string id)
    signal openClassNotebook(string id)

    readonly property todayView today: view
    readonly property int rowCount: today.dayClasses ? today.dayClasses.count : 0
    // The key of the open row; a key names a meeting, so the same meeting stays open through
    // the Today refreshes and none is open once it leaves the list.
    property string expandedKey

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
                width: card.width
                expanded: classRow.key === card.expandedKey || (card.demoOpen && classRow.index === 0)
                onToggle: card.expandedKey = card.expandedKey === classRow.key ? "" : classRow.key
                onOpenNotebook: (id) => card.openClassNotebook(id)
                onEditClass: (id) => card.editClass(id)
            }
        }
    }
}
