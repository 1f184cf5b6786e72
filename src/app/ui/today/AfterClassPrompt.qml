import QtQuick
import QuillMark

// The after-class card, present only while a class has just ended and was not dismissed.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
Loader {
    id: prompt

    required property todayExtrasPanel extras

    signal openAfterClass()
    signal dismissAfterClass()

    active: extras.justEndedClass.length > 0
    visible: active
    sourceComponent: Component {
        AfterClassBody {
            extras: prompt.extras
            onOpenAfterClass: prompt.openAfterClass()
            onDismissAfterClass: prompt.dismissAfterClass()
        }
    }
}
