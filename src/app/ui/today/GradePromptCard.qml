import QtQuick
import QuillMark

// Asks for the result of a finished task whose grade follow-up is open; absent while none is.
// Built only while present, so that nothing of it reaches assistive technology otherwise.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Loader {
    id: card

    required property todayExtrasPanel extras

    signal logFollowUpGrade()
    signal skipFollowUp()

    active: extras.followUpTaskId.length > 0
    visible: active
    sourceComponent: Component {
        GradePromptBody {
            extras: card.extras
            onLogFollowUpGrade: card.logFollowUpGrade()
            onSkipFollowUp: card.skipFollowUp()
        }
    }
}
