import QtQuick
import QuillMark

// The Tasks page's UP FIRST card: the task the planner puts first, the actions on it and, when
// planning study for it found no room, the hint; with nothing open, the caught-up message. It
// fades out while the task is being completed and back in with whatever comes next.
Item {
    id: card

    required property todayView today
    required property todayExtrasPanel extras
    required property string completingId

    signal openTask(string id)
    signal completeTask(string id)
    signal deferItem(string id)
    signal planStudy(string id)

    readonly property bool donePending: card.completingId !== ""
                                        && card.completingId === card.today.upFirstId
    readonly property bool examAhead: card.today.upFirstExamAhead
    readonly property bool more: card.today.upFirstHasMore
    readonly property bool hasTask: card.today.hasUpFirst

    implicitHeight: column.implicitHeight + 36
    opacity: card.donePending ? 0 : 1

    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation { duration: Theme.reduceMotion ? 0 : 250 }
            NumberAnimation { duration: Theme.reduceMotion ? 120 : 350 }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: card.hasTask ? Theme.classTint(card.today.upFirstColour, Theme.dark) : Theme.tintGreen
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.highlight
    }
    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 10

        UpFirstCaughtUp {
            objectName: "tasksCaughtUp"
            visible: !card.hasTask
            width: column.width
        }
        TasksUpFirstItem {
            id: upFirstItem
            objectName: "tasksUpFirstItem"
            visible: card.hasTask
            width: column.width
            title: card.today.upFirstTitle
            className: card.today.upFirstClass
            due: card.today.upFirstDue
            classColor: card.today.upFirstColour
            exam: card.today.upFirstIsExam
            urgent: card.today.upFirstUrgent
            onOpen: card.openTask(card.today.upFirstId)
        }
        UpFirstActions {
            visible: card.hasTask
            opener: upFirstItem
            tall: false
            taskId: card.today.upFirstId
            taskTitle: card.today.upFirstTitle
            hasMore: card.more
            examAhead: card.examAhead
            studyPlanned: card.extras.examStudyPlanned
            leaving: card.donePending
            onCompleteTaskSoon: (id) => card.completeTask(id)
            onDeferItem: (id) => card.deferItem(id)
            onOpenTask: (id) => card.openTask(id)
            onPlanStudy: (id) => card.planStudy(id)
        }
        PlanHintLine {
            visible: card.hasTask && card.extras.planHint !== ""
            width: column.width
            text: card.extras.planHint
        }
    }
}
