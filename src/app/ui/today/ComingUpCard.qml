import QtQuick
import QuillMark

// The coming-up card, present only while something is coming up.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
Loader {
    active: (MainWindow.todayView.comingUp ? MainWindow.todayView.comingUp.count : 0) > 0
    visible: active
    sourceComponent: Component {
        ComingUpList {}
    }
}
