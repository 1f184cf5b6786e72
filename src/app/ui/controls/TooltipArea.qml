import QtQuick
import QuillMark

// The anchor of a tooltip: once the pointer has rested half a second while `shown`, a popup
// exactly as large as the tooltip body opens with its left edge at the pointer and its top 8 px
// below it. The owner feeds the pointer; every move before the popup opens starts the wait again.
// The popup (TooltipPopup) is made the first time it is shown and kept from then on: a window
// has a tooltip for every icon button, and the start-up draws none of them.
Item {
    id: area

    property string text
    property bool shown: false
    property real pointerX: 0
    property real pointerY: 0
    // How long the pointer rests before the popup opens; 0 for an owner that waits for the
    // resting pointer itself.
    property int delay: 500
    // The popup is open: `shown`, and the pointer has rested.
    readonly property bool open: area.shown && (area.delay <= 0 || area.rested)
    property bool rested: false

    Accessible.ignored: true

    onShownChanged: {
        if (shown && popupLoader.status === Loader.Null)
            popupLoader.setSource("TooltipPopup.qml", { area: area })
        area.rested = false
        if (shown && area.delay > 0)
            rest.restart()
        else
            rest.stop()
    }
    function moved() {
        if (area.shown && !area.rested && area.delay > 0)
            rest.restart()
    }
    onPointerXChanged: area.moved()
    onPointerYChanged: area.moved()
    Timer {
        id: rest
        interval: area.delay
        onTriggered: area.rested = true
    }

    Loader {
        id: popupLoader
    }
}
