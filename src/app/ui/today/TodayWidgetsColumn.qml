import QtQuick
import QuillMark

// The side column of a wide window: UP FIRST, the exams ahead, what is coming up and the
// quotes, stacked from the top.
Column {
    id: column

    required property todayView view
    required property todayExtrasPanel extras
    required property string completingId

    signal completeTaskSoon(string taskId)
    signal deferItem(string taskId)
    signal openTask(string taskId)

    spacing: 24

    UpFirstCard {
        objectName: "upFirstCard"
        width: column.width
        view: column.view
        extras: column.extras
        completingId: column.completingId
        onCompleteTaskSoon: (id) => column.completeTaskSoon(id)
        onDeferItem: (id) => column.deferItem(id)
        onOpenTask: (id) => column.openTask(id)
    }
    ExamsAheadCard { width: column.width }
    ComingUpCard { width: column.width }
    QuotesBlock { width: column.width }
}
