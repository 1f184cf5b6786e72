import QtQuick
import QuillMark

// The UP FIRST card, the same in the single column and in the side column: the task to do now
// with its actions, or the caught-up message. It fades out while its task is being completed
// and back in with whatever comes next.
Item {
    id: card

    required property todayView view
    required property todayExtrasPanel extras
    // The task whose completion is pending, or empty.
    required property string completingId

    signal openTask(string id)
    signal completeTaskSoon(string id)
    signal deferItem(string id)
    signal planStudy(string id)

    readonly property bool hasTask: view.hasUpFirst
    readonly property bool leaving: completingId !== "" && completingId === view.upFirstId
    readonly property real innerWidth: Math.max(0, width - 44)

    implicitHeight: stack.implicitHeight + 44
    implicitWidth: Math.max(actions.minimumWidth, 0) + 44
    opacity: leaving ? 0 : 1

    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation { duration: Theme.reduceMotion ? 0 : 250 }
            NumberAnimation { duration: Theme.reduceMotion ? 120 : 350 }
        }
    }

    Rectangle {
        objectName: "upFirstFrame"
        anchors.fill: parent
        radius: Theme.radiusLargeCard
        color: card.hasTask ? Theme.classTint(card.view.upFirstColour, Theme.dark) : Theme.tintGreen
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.highlight
    }

    Column {
        id: stack
        x: 22
        y: 22
        width: card.innerWidth
        spacing: 14

        UpFirstCaughtUp {
            visible: !card.hasTask
            width: stack.width
        }
        UpFirstItem {
            id: upFirstItem
            objectName: "upFirstItem"
            visible: card.hasTask
            width: stack.width
            title: card.view.upFirstTitle
            context: card.view.upFirstClass
            due: card.view.upFirstDue
            urgent: card.view.upFirstUrgent
            exam: card.view.upFirstIsExam
            colour: card.view.upFirstColour
            onActivated: card.openTask(card.view.upFirstId)
        }
        UpFirstActions {
            id: actions
            objectName: "upFirstActions"
            visible: card.hasTask
            width: stack.width
            opener: upFirstItem
            taskId: card.view.upFirstId
            taskTitle: card.view.upFirstTitle
            hasMore: card.view.upFirstHasMore
            examAhead: card.view.upFirstExamAhead
            studyPlanned: card.extras.examStudyPlanned
            leaving: card.leaving
            onCompleteTaskSoon: (id) => card.completeTaskSoon(id)
            onDeferItem: (id) => card.deferItem(id)
            onOpenTask: (id) => card.openTask(id)
            onPlanStudy: (id) => card.planStudy(id)
        }
        PlanHintLine {
            objectName: "upFirstDetail"
            visible: card.hasTask && card.extras.planHint !== ""
            width: stack.width
            text: card.extras.planHint
        }
    }
}
