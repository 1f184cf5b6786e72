import QtQuick
import QuillMark

// The tick of a check box: a 14 x 14 white polyline, placed at (5, 5) of its box by the owner
// and shown while the box is checked.
Canvas {
    id: mark

    property color color: Theme.white

    width: 14
    height: 14
    Accessible.ignored: true
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = mark.color
        ctx.lineWidth = 2.2
        ctx.lineCap = "round"
        ctx.lineJoin = "miter"
        ctx.beginPath()
        ctx.moveTo(3, 7.4)
        ctx.lineTo(5.6, 10)
        ctx.lineTo(11, 4.4)
        ctx.stroke()
    }
}
