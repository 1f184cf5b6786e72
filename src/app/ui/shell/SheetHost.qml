import QtQuick
import QuillMark

// The sheets and dialogs above the shell: the one that `sheet` selects, built fresh when it is
// selected and given its start step before it is first drawn (its text fields start following
// their values, the quick-add line takes the keyboard, then `entered` starts its entrance).
Item {
    id: host

    property int sheet: SheetId.None
    // Where the keyboard goes when a sheet closes and what opened it is gone: the page.
    required property Item fallbackFocus
    // Where the keyboard was before a sheet took it; it goes back there when the sheets close.
    property Item returnFocus: null

    function isWithin(item, ancestor) {
        for (let p = item; p !== null; p = p.parent) {
            if (p === ancestor) return true
        }
        return false
    }

    // A sheet is modal: the keyboard moves into it (onto its title, so a screen reader
    // announces the sheet and no button is armed), and Tab stays inside it.
    function focusInto(sheet) {
        const current = host.Window.activeFocusItem
        // An ancestor holding the keyboard (the window's own scope) opened nothing.
        if (current !== null && !host.isWithin(current, host) && !host.isWithin(host, current))
            host.returnFocus = current
        sheet.takeFocus()
    }

    // Back to what opened the sheet, or to the page, so that the window's keys keep working.
    function giveFocusBack() {
        if (host.sheet !== SheetId.None) return
        const target = host.returnFocus !== null ? host.returnFocus : host.fallbackFocus
        host.returnFocus = null
        target.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Drawing order from the bottom. Each slot hands its sheet to the host to take the keyboard
    // and says when it closes.
    SheetSlot { sheetId: SheetId.NewMenu; sourceComponent: Component { NewMenu {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.ClassFormSheet; sourceComponent: Component { ClassFormSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.AddGradeSheet; sourceComponent: Component { AddGradeSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.RestoreBackupDialog; sourceComponent: Component { RestoreBackupDialog {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.TaskFormSheet; sourceComponent: Component { TaskFormSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.TaskDetailSheet; sourceComponent: Component { TaskDetailSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.QuickAddSheet; sourceComponent: Component { QuickAddSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.TermDatesPrompt; sourceComponent: Component { TermDatesPrompt {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.HandoutImportSheet; sourceComponent: Component { HandoutImportSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.StudyThisNoteSheet; sourceComponent: Component { StudyThisNoteSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.TidyNoteSheet; sourceComponent: Component { TidyNoteSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.QuickReminderSheet; sourceComponent: Component { QuickReminderSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.TimetableImportSheet; sourceComponent: Component { TimetableImportSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.ClassCheckInSheet; sourceComponent: Component { ClassCheckInSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.ClassDetailSheet; sourceComponent: Component { ClassDetailSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.RecentPingsSheet; sourceComponent: Component { RecentPingsSheet {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
    SheetSlot { sheetId: SheetId.FocusSession; sourceComponent: Component { FocusSession {} }
                current: host.sheet; onOpening: (sheet) => host.focusInto(sheet); onClosed: host.giveFocusBack() }
}
