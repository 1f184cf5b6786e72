import QtQuick
import QuillMark

// The sheets and dialogs above the shell: the one that `sheet` selects, built fresh when it is
// selected and given its start step before it is first drawn (its text fields start following
// their values, the quick-add line takes the keyboard, then `entered` starts its entrance).
Item {
    id: host

    property int sheet: 0
    // Where the keyboard was before a sheet took it; it goes back there when the sheets close.
    property Item returnFocus: null

    // Drawing order from the bottom: each entry is a sheet number.
    readonly property var stack: [1, 2, 4, 5, 3, 9, 11, 12, 16, 17, 14, 15, 13, 10, 7, 8, 6]

    function componentFor(value) {
        switch (value) {
        case 1: return newMenu
        case 2: return classFormSheet
        case 3: return taskFormSheet
        case 4: return addGradeSheet
        case 5: return restoreBackupDialog
        case 6: return focusSession
        case 7: return classDetailSheet
        case 8: return recentPingsSheet
        case 9: return taskDetailSheet
        case 10: return classCheckInSheet
        case 11: return quickAddSheet
        case 12: return termDatesPrompt
        case 13: return timetableImportSheet
        case 14: return tidyNoteSheet
        case 15: return quickReminderSheet
        case 16: return handoutImportSheet
        case 17: return studyThisNoteSheet
        }
        return null
    }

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

    function start(value, item) {
        host.focusInto(item)
        switch (value) {
        case 6:
            return
        case 11:
            item.focusInput()
            break
        case 2:
        case 3:
        case 12:
        case 15:
            item.startFieldWatchers()
            break
        }
        item.entered = true
    }

    Repeater {
        model: host.stack

        Loader {
            required property int modelData

            objectName: "sheetLoader" + modelData
            anchors.fill: parent
            active: host.sheet === modelData
            sourceComponent: host.componentFor(modelData)
            onLoaded: host.start(modelData, item)
            onActiveChanged: {
                if (!active && host.sheet === 0 && host.returnFocus !== null) {
                    host.returnFocus.forceActiveFocus(Qt.OtherFocusReason)
                    host.returnFocus = null
                }
            }
        }
    }

    Component { id: newMenu; NewMenu {} }
    Component { id: classFormSheet; ClassFormSheet {} }
    Component { id: taskFormSheet; TaskFormSheet {} }
    Component { id: addGradeSheet; AddGradeSheet {} }
    Component { id: restoreBackupDialog; RestoreBackupDialog {} }
    Component { id: focusSession; FocusSession {} }
    Component { id: classDetailSheet; ClassDetailSheet {} }
    Component { id: recentPingsSheet; RecentPingsSheet {} }
    Component { id: taskDetailSheet; TaskDetailSheet {} }
    Component { id: classCheckInSheet; ClassCheckInSheet {} }
    Component { id: quickAddSheet; QuickAddSheet {} }
    Component { id: termDatesPrompt; TermDatesPrompt {} }
    Component { id: timetableImportSheet; TimetableImportSheet {} }
    Component { id: tidyNoteSheet; TidyNoteSheet {} }
    Component { id: quickReminderSheet; QuickReminderSheet {} }
    Component { id: handoutImportSheet; HandoutImportSheet {} }
    Component { id: studyThisNoteSheet; StudyThisNoteSheet {} }
}
