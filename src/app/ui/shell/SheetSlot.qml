import QtQuick
import QuillMark

// One sheet's place in the sheet host: the sheet, built while `current` selects it, then given
// its start step (the host takes the keyboard into it on `opening`).
Loader {
    required property int sheetId
    required property int current

    signal opening(SheetFrame sheet)
    signal closed()

    objectName: "sheetLoader" + sheetId
    anchors.fill: parent
    active: current === sheetId
    onActiveChanged: if (!active) closed()
    onLoaded: {
        const sheet = item as SheetFrame
        opening(sheet)
        switch (sheetId) {
        case SheetId.QuickAddSheet:
            (item as QuickAddSheet).focusInput()
            break
        case SheetId.ClassFormSheet:
            (item as ClassFormSheet).focusName()
            break
        }
        sheet.entered = true
    }
}
