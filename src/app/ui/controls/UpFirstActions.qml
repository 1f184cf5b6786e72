import QtQuick
import QtQuick.Layouts
import QuillMark

// The actions on the task shown first: Done for ordinary work, Plan study (or Study planned)
// and Review for an exam still ahead, and Later while other work is open. Every signal carries
// the task id current at the moment of the click. The pills stand left-aligned at their own
// widths; the row never wraps.
Row {
    id: row

    required property string taskId
    required property string taskTitle
    // Other open work exists, so the task can be put off.
    required property bool hasMore
    // An exam whose due day is after today.
    required property bool examAhead
    // Study blocks are already pending for that exam.
    required property bool studyPlanned
    // The task's completion is pending: Done reads "Done!".
    property bool leaving: false
    // The Today card's 50 px pills; false for the Tasks page's 44 px ones.
    property bool tall: true
    // The pills' own height, as they lay it out for `tall`.
    readonly property int pillHeight: done.pillHeight

    signal completeTaskSoon(string taskId)
    signal deferItem(string taskId)
    signal openTask(string taskId)
    signal planStudy(string taskId)

    // The card's main control, its task's Open. Done completes the task it was pressed for; when
    // the next task takes the row, the keyboard moves off Done to it: one more key press must
    // not complete that task too.
    required property Item opener
    onTaskIdChanged: if (done.activeFocus) row.opener.forceActiveFocus(Qt.TabFocusReason)

    // The row keeps one line; the host never makes it narrower than this.
    readonly property real minimumWidth: implicitWidth

    spacing: 10
    height: pillHeight
    Layout.minimumHeight: pillHeight
    Layout.maximumHeight: pillHeight
    Layout.minimumWidth: implicitWidth

    PillActionButton {
        tall: row.tall
        id: done
        objectName: "doneAction"
        visible: !row.examAhead
        filled: true
        icon: IconKind.Check
        text: row.leaving ? "Done!" : "Done"
        description: RecordName.of("Mark", row.taskTitle, "task") + " done"
        onActivated: row.completeTaskSoon(row.taskId)
    }
    PillActionButton {
        tall: row.tall
        objectName: "planStudyAction"
        visible: row.examAhead && !row.studyPlanned
        filled: true
        icon: IconKind.Calendar
        text: "Plan study"
        description: RecordName.of("Plan study blocks for", row.taskTitle, "this task")
        onActivated: row.planStudy(row.taskId)
    }
    PillActionButton {
        tall: row.tall
        objectName: "studyPlannedAction"
        visible: row.examAhead && row.studyPlanned
        icon: IconKind.Check
        text: "Study planned"
        description: RecordName.of("Study is planned. Open", row.taskTitle, "task")
        onActivated: row.openTask(row.taskId)
    }
    PillActionButton {
        tall: row.tall
        objectName: "reviewAction"
        visible: row.examAhead && !row.hasMore
        icon: IconKind.Book
        text: "Review"
        description: RecordName.of("Open", row.taskTitle, "task")
        onActivated: row.openTask(row.taskId)
    }
    PillActionButton {
        tall: row.tall
        objectName: "laterAction"
        visible: row.hasMore
        text: "Later"
        description: "Show the next task"
        onActivated: row.deferItem(row.taskId)
    }
}
