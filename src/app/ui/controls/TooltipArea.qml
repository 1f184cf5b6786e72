import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The anchor of a tooltip: while `shown`, a popup exactly as large as the tooltip body opens
// with its left edge at the pointer and its top 8 px below it. The owner feeds the pointer.
Item {
    id: area

    property string text
    property bool shown: false
    property real pointerX: 0
    property real pointerY: 0

    Accessible.ignored: true

    QQC.ToolTip {
        id: popup
        objectName: "tooltipPopup"
        visible: area.shown
        x: area.pointerX
        y: area.pointerY + 8
        padding: 0
        margins: 0
        width: Math.max(0, implicitContentWidth)
        height: Math.max(0, implicitContentHeight)
        background: null
        contentItem: Tooltip {
            text: area ? area.text : ""
        }
    }
}
