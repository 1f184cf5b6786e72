import QtQuick
import QuillMark

// The day's classes card, present only while the shown day has meetings.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
Loader {
    active: (MainWindow.todayView.dayClasses ? MainWindow.todayView.dayClasses.count : 0) > 0
    visible: active
    sourceComponent: Component {
        ClassesTodayList {}
    }
}
