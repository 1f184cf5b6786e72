/*
 * Turns a ring's settings into a square picture that the base class shows. The setters store
 * through change(), which marks the picture for remaking, and emit the one shared signal only when
 * the stored value differed. When a picture is wanted, recipe() copies the settings into a key and
 * a closure; the closure calls ring_image(), which reads its arguments alone and so can run off
 * the item's thread.
 */
#include "app/window/drawn/progress_ring.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmark::app {

ProgressRing::ProgressRing(QQuickItem* parent) : PictureItem(parent) {}

void ProgressRing::set_progress(qreal progress) {
  // NaN and values outside 0..1 draw as their nearest end.
  if (change(progress_, std::isnan(progress) ? 0.0 : std::clamp<qreal>(progress, 0, 1)))
    emit changed();
}
void ProgressRing::set_stroke(qreal stroke) {
  if (change(shape_.stroke, std::max<qreal>(stroke, 0))) emit changed();
}
void ProgressRing::set_track_color(const QColor& color) {
  if (change(track_, color)) emit changed();
}
void ProgressRing::set_arc_color(const QColor& color) {
  if (change(arc_, color)) emit changed();
}
void ProgressRing::set_radius(qreal radius) {
  // NaN never equals itself, so a stored one would count as a change on every call; it becomes -1,
  // the radius that fills the box.
  if (change(shape_.radius, std::isnan(radius) ? -1.0 : radius)) emit changed();
}
void ProgressRing::set_quadratic_track(bool quadratic) {
  if (change(shape_.quadratic_track, quadratic)) emit changed();
}

PictureItem::Recipe ProgressRing::recipe(qreal device_pixel_ratio) const {
  const qreal side = std::min(width(), height());
  const qreal progress = progress_;
  const Shape shape = shape_;
  const QColor track = track_;
  const QColor arc = arc_;
  // Whatever the closure captures must be in the key too: a value left out could change and the
  // old picture would stay.
  return {
      picture_key(side, device_pixel_ratio, progress, shape.stroke, shape.radius,
                  shape.quadratic_track, track, arc),
      [=] { return Picture{ring_image(side, device_pixel_ratio, progress, shape, track, arc)}; }};
}

namespace {

// A circle of radius `r` about `centre` from its top clockwise, in eight quadratic curves.
QPainterPath quadratic_circle(QPointF centre, qreal r) {
  const qreal eighth = std::numbers::pi / 4;
  // The tangents at an eighth's two ends meet here: for r = 10, 10 / cos(22.5°) is about 10.82.
  const qreal reach = r / std::cos(eighth / 2);
  const auto at = [&](qreal angle, qreal distance) {
    return centre + QPointF(distance * std::cos(angle), distance * std::sin(angle));
  };
  // With y growing downwards, -90° is the top and rising angles run clockwise.
  const qreal top = -std::numbers::pi / 2;
  QPainterPath path(at(top, r));
  for (int i = 0; i < 8; ++i) {
    const qreal from = top + i * eighth;
    path.quadTo(at(from + eighth / 2, reach), at(from + eighth, r));
  }
  return path;
}

}  // namespace

QImage ProgressRing::ring_image(qreal side, qreal ratio, qreal progress, const Shape& shape,
                                QColor track, QColor arc) {
  // Written as negations so that NaN also gives the null image.
  if (!(side > 0) || !(ratio > 0)) return {};
  const int pixels = static_cast<int>(std::ceil(side * ratio));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are uninitialised.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(ratio, ratio);
  const qreal stroke = shape.stroke;
  // By default the stroke stays inside the box: its centre line is half a stroke in from every
  // side.
  const qreal r = shape.radius >= 0 ? shape.radius : (side - stroke) / 2;
  const QPointF centre(side / 2, side / 2);
  const QRectF circle(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
  QPen pen(track, stroke, Qt::SolidLine, Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (shape.quadratic_track) painter.drawPath(quadratic_circle(centre, r));
  else painter.drawEllipse(circle);
  if (progress > 0.0005) {
    pen.setColor(arc);
    if (progress >= 0.9995) {
      painter.setPen(pen);
      painter.drawEllipse(circle);
    } else {
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      // Degrees counter-clockwise from three o'clock: from the top, clockwise.
      QPainterPath done;
      done.arcMoveTo(circle, 90);
      // A negative sweep runs clockwise: progress 0.25 gives -90°, from the top to three o'clock.
      done.arcTo(circle, 90, -progress * 360);
      painter.drawPath(done);
    }
  }
  return image;
}

}  // namespace quillmark::app
