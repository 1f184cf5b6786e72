import QtQuick
import QuillMark

// One sheet's place in the sheet host: the sheet, built while `current` selects it, then given
// its start step (the host takes the keyboard into it on `opening`).
Loader {
    required property int sheetId
    required property int current

    // The sheet, or the New menu, which has the same start step but no frame.
    signal opening(Item sheet)
    signal closed()

    objectName: "sheetLoader" + sheetId
    anchors.fill: parent
    active: current === sheetId
    onActiveChanged: if (!active) closed()
    onLoaded: {
        opening(item as Item)
        switch (sheetId) {
        case SheetId.QuickAddSheet:
            (item as QuickAddSheet).focusInput()
            break
        case SheetId.ClassFormSheet:
            (item as ClassFormSheet).focusName()
            break
        }
        const menu = item as NewMenu
        if (menu !== null) menu.entered = true
        else (item as SheetFrame).entered = true
    }
}
