import QtQuick
import QuillMark

// The exams-ahead card, present only while there is something to count down to.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Loader {
    id: card

    required property todayView view

    signal openTask(string id)
    signal openSemesterSettings()

    active: (view.examsAhead ? view.examsAhead.count : 0) > 0
    visible: active
    sourceComponent: Component {
        ExamsAheadGrid {
            view: card.view
            onOpenTask: (id) => card.openTask(id)
            onOpenSemesterSettings: card.openSemesterSettings()
        }
    }
}
