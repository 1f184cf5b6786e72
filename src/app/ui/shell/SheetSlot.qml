import QtQuick
import QuillMark

// One sheet's place in the sheet host: the sheet, loaded from its file while `current` selects
// it (so it is compiled only when first opened), then given its start step (the host takes the
// keyboard into it on `opening`).
Loader {
    required property int sheetId
    required property int current

    // The sheet, or the New menu, which has the same start step but no frame.
    signal opening(Item sheet)
    signal closed()

    // Only a sheet that was open closes: the slots made closed at start-up say nothing.
    property bool shown: false

    objectName: "sheetLoader" + sheetId
    anchors.fill: parent
    active: current === sheetId
    source: active ? ScreenFiles.sheet(sheetId) : ""
    onActiveChanged: if (!active && shown) {
        shown = false
        closed()
    }
    onLoaded: {
        shown = true
        const sheet = item as Item
        opening(sheet)
        // Its entrance starts; a sheet whose typing starts in a field takes the keyboard there.
        sheet.enter()
    }
}
