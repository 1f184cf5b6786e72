import QtQuick
import QuillMark

// The after-class card, present only while a class has just ended and was not dismissed.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
Loader {
    active: TodayExtrasActions.todayExtrasPanel.justEndedClass.length > 0
    visible: active
    sourceComponent: Component {
        AfterClassBody {}
    }
}
