import QtQuick
import QuillMark

// The tick of a check box: a polyline drawn in a 14 x 14 box (white unless the owner says),
// placed in its box by the owner and shown while the box is checked. The box scales the path;
// the stroke keeps its width in pixels at any size.
Canvas {
    id: mark

    property color color: Theme.white
    property real stroke: 2.2
    // Fitted into the box less half the stroke on every side, so the whole stroke stays inside.
    property bool insideStroke: false

    width: 14
    height: 14
    Accessible.ignored: true
    onColorChanged: requestPaint()
    onStrokeChanged: requestPaint()
    onInsideStrokeChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const inset = mark.insideStroke ? mark.stroke / 2 : 0
        const scale = Math.min(mark.width, mark.height) / 14 - 2 * inset / 14
        ctx.translate(inset, inset)
        ctx.scale(scale, scale)
        ctx.strokeStyle = mark.color
        ctx.lineWidth = mark.stroke / scale
        ctx.lineCap = "round"
        ctx.lineJoin = "miter"
        ctx.beginPath()
        ctx.moveTo(3, 7.4)
        ctx.lineTo(5.6, 10)
        ctx.lineTo(11, 4.4)
        ctx.stroke()
    }
}
