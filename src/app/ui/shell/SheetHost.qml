import QtQuick
import QuillMark

// The sheets and dialogs above the shell: the one that `sheet` selects, built fresh when it is
// selected and given its start step before it is first drawn (its text fields start following
// their values, the quick-add line takes the keyboard, then `entered` starts its entrance).
Item {
    id: host

    property int sheet: SheetId.None
    // Where the keyboard was before a sheet took it; it goes back there when the sheets close.
    property Item returnFocus: null

    function isWithin(item, ancestor) {
        for (let p = item; p !== null; p = p.parent) {
            if (p === ancestor) return true
        }
        return false
    }

    // A sheet is modal: the keyboard moves into it, onto its first control Tab reaches (or the
    // sheet itself when it has none), so a screen reader announces the sheet, not the page below.
    function focusInto(item) {
        const current = host.Window.activeFocusItem
        if (current === null || !host.isWithin(current, host)) host.returnFocus = current
        const first = item.nextItemInFocusChain(true)
        if (first !== null && host.isWithin(first, item)) {
            first.forceActiveFocus(Qt.TabFocusReason)
        } else {
            item.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    function giveFocusBack() {
        if (host.sheet === SheetId.None && host.returnFocus !== null) {
            host.returnFocus.forceActiveFocus(Qt.OtherFocusReason)
            host.returnFocus = null
        }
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
