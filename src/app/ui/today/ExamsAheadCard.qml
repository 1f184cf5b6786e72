import QtQuick
import QuillMark

// The exams-ahead card, present only while there is something to count down to.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
Loader {
    active: (MainWindow.todayView.examsAhead ? MainWindow.todayView.examsAhead.count : 0) > 0
    visible: active
    sourceComponent: Component {
        ExamsAheadGrid {}
    }
}
