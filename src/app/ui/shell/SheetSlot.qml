import QtQuick
import QuillMark

// One sheet's place in the sheet host: the sheet, built while `current` selects it, then given
// its start step (the host takes the keyboard into it on `opening`).
Loader {
    required property int sheetId
    required property int current

    signal opening(Item sheet)
    signal closed()

    objectName: "sheetLoader" + sheetId
    anchors.fill: parent
    active: current === sheetId
    onActiveChanged: if (!active) closed()
    onLoaded: {
        // The task sheets draw their own frame: they are no PlaceholderSheet.
        if (sheetId === SheetId.TaskFormSheet) {
            const form = item as TaskFormSheet
            opening(form)
            form.entered = true
            return
        }
        if (sheetId === SheetId.TimetableImportSheet) {
            const timetable = item as TimetableImportSheet
            opening(timetable)
            timetable.shown = true
            return
        }
        if (sheetId === SheetId.TaskDetailSheet) {
            const detail = item as TaskDetailSheet
            opening(detail)
            detail.entered = true
            return
        }
        const sheet = item as PlaceholderSheet
        opening(item)
        switch (sheetId) {
        case SheetId.FocusSession:
            return
        case SheetId.QuickAddSheet:
        {
            const quickAdd = item as QuickAddSheet
            quickAdd.focusInput()
            quickAdd.entered = true
            return
        }
        case SheetId.ClassFormSheet:
            (item as ClassFormSheet).focusName()
            sheet.startFieldWatchers()
            break
        case SheetId.TermDatesPrompt:
        case SheetId.QuickReminderSheet:
            sheet.startFieldWatchers()
            break
        }
        sheet.entered = true
    }
}
