import QtQuick
import QuillMark

// The after-class card, present only while a class has just ended and was not dismissed.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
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
