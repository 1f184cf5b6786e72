/*
 * Paints the fill and the border as two separate areas that meet at the inner edge, so a
 * translucent border blends with what was already on the painter and not with the fill.
 */
#include "app/window/drawn/rounded_box.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace quillmark::app {

void paint_rounded_box(QPainter& painter, QRectF box, qreal radius, const QBrush& fill,
                       QColor border, qreal border_width) {
  // Capped at half the shorter side: a 40 by 10 box asked for radius 8 gets 5.
  radius = std::min({radius, box.width() / 2, box.height() / 2});
  const qreal ring = border.alpha() > 0 ? std::clamp<qreal>(border_width, 0,
                                                            std::min(box.width(), box.height()) / 2)
                                        : 0;
  const QRectF inside = box.adjusted(ring, ring, -ring, -ring);
  // A radius of 10 with a border of 3 leaves 7 inside, which keeps the ring evenly thick round the
  // corners.
  const qreal inner_radius = std::max<qreal>(0, radius - ring);
  QPainterPath inner;
  inner.addRoundedRect(inside, inner_radius, inner_radius);
  if (fill.style() != Qt::NoBrush && (fill.gradient() != nullptr || fill.color().alpha() > 0)) {
    painter.fillPath(inner, fill);
  }
  if (ring > 0) {
    QPainterPath outer;
    outer.addRoundedRect(box, radius, radius);
    painter.fillPath(outer.subtracted(inner), border);
  }
}

}  // namespace quillmark::app
