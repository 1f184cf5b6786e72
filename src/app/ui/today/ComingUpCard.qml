import QtQuick
import QuillMark

// The coming-up card, present only while something is coming up.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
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
