import QtQuick
import QuillMark

// The coming-up card, present only while something is coming up.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Loader {
    id: card

    required property todayView view

    signal openTask(string id)
    signal openTasks()

    active: (view.comingUp ? view.comingUp.count : 0) > 0
    visible: active
    sourceComponent: Component {
        ComingUpList {
            view: card.view
            onOpenTask: (id) => card.openTask(id)
            onOpenTasks: card.openTasks()
        }
    }
}
