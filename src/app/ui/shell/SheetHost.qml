import QtQuick
import QuillMark

// The sheets and dialogs above the shell: the one that `sheet` selects, built fresh when it is
// selected and given its start step before it is first drawn (its text fields start following
// their values, the quick-add line takes the keyboard, then `entered` starts its entrance).
Item {
    id: host

    property int sheet: SheetId.None

    component SheetSlot: Loader {
        required property int sheetId
        required property int current

        objectName: "sheetLoader" + sheetId
        anchors.fill: parent
        active: current === sheetId
        onLoaded: {
            const sheet = item as PlaceholderSheet
            switch (sheetId) {
            case SheetId.FocusSession:
                return
            case SheetId.QuickAddSheet:
                (item as QuickAddSheet).focusInput()
                break
            case SheetId.ClassFormSheet:
            case SheetId.TaskFormSheet:
            case SheetId.TermDatesPrompt:
            case SheetId.QuickReminderSheet:
                sheet.startFieldWatchers()
                break
            }
            sheet.entered = true
        }
    }

    // Drawing order from the bottom.
    SheetSlot { sheetId: SheetId.NewMenu; current: host.sheet; sourceComponent: Component { NewMenu {} } }
    SheetSlot { sheetId: SheetId.ClassFormSheet; current: host.sheet; sourceComponent: Component { ClassFormSheet {} } }
    SheetSlot { sheetId: SheetId.AddGradeSheet; current: host.sheet; sourceComponent: Component { AddGradeSheet {} } }
    SheetSlot { sheetId: SheetId.RestoreBackupDialog; current: host.sheet; sourceComponent: Component { RestoreBackupDialog {} } }
    SheetSlot { sheetId: SheetId.TaskFormSheet; current: host.sheet; sourceComponent: Component { TaskFormSheet {} } }
    SheetSlot { sheetId: SheetId.TaskDetailSheet; current: host.sheet; sourceComponent: Component { TaskDetailSheet {} } }
    SheetSlot { sheetId: SheetId.QuickAddSheet; current: host.sheet; sourceComponent: Component { QuickAddSheet {} } }
    SheetSlot { sheetId: SheetId.TermDatesPrompt; current: host.sheet; sourceComponent: Component { TermDatesPrompt {} } }
    SheetSlot { sheetId: SheetId.HandoutImportSheet; current: host.sheet; sourceComponent: Component { HandoutImportSheet {} } }
    SheetSlot { sheetId: SheetId.StudyThisNoteSheet; current: host.sheet; sourceComponent: Component { StudyThisNoteSheet {} } }
    SheetSlot { sheetId: SheetId.TidyNoteSheet; current: host.sheet; sourceComponent: Component { TidyNoteSheet {} } }
    SheetSlot { sheetId: SheetId.QuickReminderSheet; current: host.sheet; sourceComponent: Component { QuickReminderSheet {} } }
    SheetSlot { sheetId: SheetId.TimetableImportSheet; current: host.sheet; sourceComponent: Component { TimetableImportSheet {} } }
    SheetSlot { sheetId: SheetId.ClassCheckInSheet; current: host.sheet; sourceComponent: Component { ClassCheckInSheet {} } }
    SheetSlot { sheetId: SheetId.ClassDetailSheet; current: host.sheet; sourceComponent: Component { ClassDetailSheet {} } }
    SheetSlot { sheetId: SheetId.RecentPingsSheet; current: host.sheet; sourceComponent: Component { RecentPingsSheet {} } }
    SheetSlot { sheetId: SheetId.FocusSession; current: host.sheet; sourceComponent: Component { FocusSession {} } }
}
