#pragma once
// A rounded box as the window's rectangles draw it, for pictures that stand in for them: the
// fill inside the border, the border around it, each with the corners a rectangle gives them.

#include <QBrush>
#include <QColor>
#include <QRectF>

class QPainter;

namespace quillmark::app {

// A clear border is none at all: the fill then reaches the edge, as a rectangle's does.
void paint_rounded_box(QPainter& painter, QRectF box, qreal radius, const QBrush& fill,
                       QColor border = Qt::transparent, qreal border_width = 0);

}  // namespace quillmark::app
