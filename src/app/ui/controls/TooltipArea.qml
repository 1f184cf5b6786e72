import QtQuick
import QuillMark

// The anchor of a tooltip: half a second into `shown`, a popup exactly as large as the tooltip
// body opens with its left edge at the pointer and its top 8 px below it. The owner feeds the pointer.
// The popup (TooltipPopup) is made the first time it is shown and kept from then on: a window
// has a tooltip for every icon button, and the start-up draws none of them.
Item {
    id: area

    property string text
    property bool shown: false
    property real pointerX: 0
    property real pointerY: 0
    // How long the popup waits into `shown`; 0 for an owner that waits for the resting pointer
    // itself.
    property int delay: 500

    Accessible.ignored: true

    onShownChanged: {
        if (shown && popupLoader.status === Loader.Null)
            popupLoader.setSource("TooltipPopup.qml", { area: area })
    }

    Loader {
        id: popupLoader
    }
}
