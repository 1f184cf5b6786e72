import QtQuick
import QuillMark

// The day's classes card, present only while the shown day has meetings.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Loader {
    id: card

    required property todayView view
    required property bool demoOpen
    required property Flickable pageScroller
    // Kept by the page, so that it outlives the card on a free day.
    required property string expandedKey

    signal editClass(string id)
    signal openClassNotebook(string id)
    signal toggleClass(string key)

    active: (view.dayClasses ? view.dayClasses.count : 0) > 0
    visible: active
    sourceComponent: Component {
        ClassesTodayList {
            view: card.view
            demoOpen: card.demoOpen
            pageScroller: card.pageScroller
            expandedKey: card.expandedKey
            onToggleClass: (key) => card.toggleClass(key)
            onEditClass: (id) => card.editClass(id)
            onOpenClassNotebook: (id) => card.openClassNotebook(id)
        }
    }
}
