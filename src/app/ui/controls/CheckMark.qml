import QtQuick
import QuillMark

// The tick of a check box: a polyline drawn in a 14 x 14 box (white unless the owner says),
// placed in its box by the owner and shown while the box is checked.
Canvas {
    id: mark

    property color color: Theme.white
    property real stroke: 2.2

    width: 14
    height: 14
    Accessible.ignored: true
    onColorChanged: requestPaint()
    onStrokeChanged: requestPaint()
    onWidthChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        // Drawn in its 14 px box, scaled to the size it is given.
        ctx.scale(mark.width / 14, mark.height / 14)
        ctx.strokeStyle = mark.color
        ctx.lineWidth = mark.stroke
        ctx.lineCap = "round"
        ctx.lineJoin = "miter"
        ctx.beginPath()
        ctx.moveTo(3, 7.4)
        ctx.lineTo(5.6, 10)
        ctx.lineTo(11, 4.4)
        ctx.stroke()
    }
}
