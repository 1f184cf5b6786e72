import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The popup of a TooltipArea, placed at the area's corner: open while `area` is shown, exactly
// as large as the tooltip body, its left edge at the pointer and its top 8 px below it.
Item {
    id: holder

    required property TooltipArea area

    QQC.ToolTip {
        objectName: "tooltipPopup"
        // The area waits for the resting pointer; the popup opens as soon as it is told to. Bound
        // only once its delay is set, which would otherwise not hold for the first show.
        delay: 0
        Component.onCompleted: visible = Qt.binding(() => holder.area.open)
        x: holder.area.pointerX
        y: holder.area.pointerY + 8
        padding: 0
        margins: 0
        width: Math.max(0, implicitContentWidth)
        height: Math.max(0, implicitContentHeight)
        background: null
        contentItem: Tooltip {
            text: holder.area ? holder.area.text : ""
        }
    }
}
