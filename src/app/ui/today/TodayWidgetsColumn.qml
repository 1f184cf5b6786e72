import QtQuick
import QuillMark

// The side column of a wide window: UP FIRST, the exams ahead, what is coming up and the
// quotes, stacked from the top.
Column {
    id: column

    required property todayView view
    required property todayExtrasPanel extras
    required property string completingId

    signal openTask(string id)
    signal completeTaskSoon(string id)
    signal deferItem(string id)
    signal planStudy(string id)
    signal openTasks()
    signal openSemesterSettings()
    signal editQuotes()
    signal quotesTextEdited(string text)
    signal saveQuotes()
    signal cancelQuotesEdit()

    spacing: 24

    UpFirstCard {
        objectName: "upFirstCard"
        width: column.width
        view: column.view
        extras: column.extras
        completingId: column.completingId
        onOpenTask: (id) => column.openTask(id)
        onCompleteTaskSoon: (id) => column.completeTaskSoon(id)
        onDeferItem: (id) => column.deferItem(id)
        onPlanStudy: (id) => column.planStudy(id)
    }
    ExamsAheadCard {
        width: column.width
        view: column.view
        onOpenTask: (id) => column.openTask(id)
        onOpenSemesterSettings: column.openSemesterSettings()
    }
    ComingUpCard {
        width: column.width
        view: column.view
        onOpenTask: (id) => column.openTask(id)
        onOpenTasks: column.openTasks()
    }
    QuotesBlock {
        width: column.width
        extras: column.extras
        onEditQuotes: column.editQuotes()
        onQuotesTextEdited: (text) => column.quotesTextEdited(text)
        onSaveQuotes: column.saveQuotes()
        onCancelQuotesEdit: column.cancelQuotesEdit()
    }
}
