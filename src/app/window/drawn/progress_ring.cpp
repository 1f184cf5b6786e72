#include "app/window/drawn/progress_ring.hpp"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace quillmark::app {

ProgressRing::ProgressRing(QQuickItem* parent) : PictureItem(parent) {}

void ProgressRing::set_progress(qreal progress) {
  // NaN and values outside 0..1 draw as their nearest end.
  if (change(progress_, std::isnan(progress) ? 0.0 : std::clamp<qreal>(progress, 0, 1)))
    emit changed();
}
void ProgressRing::set_stroke(qreal stroke) {
  if (change(stroke_, std::max<qreal>(stroke, 0))) emit changed();
}
void ProgressRing::set_track_color(const QColor& color) {
  if (change(track_, color)) emit changed();
}
void ProgressRing::set_arc_color(const QColor& color) {
  if (change(arc_, color)) emit changed();
}

PictureItem::Recipe ProgressRing::recipe(qreal device_pixel_ratio) const {
  const qreal side = std::min(width(), height());
  const qreal progress = progress_;
  const qreal stroke = stroke_;
  const QColor track = track_;
  const QColor arc = arc_;
  return {picture_key(side, device_pixel_ratio, progress, stroke, track, arc),
          [=] { return Picture{ring_image(side, device_pixel_ratio, progress, stroke, track, arc)}; }};
}

QImage ProgressRing::ring_image(qreal side, qreal ratio, qreal progress, qreal stroke,
                                QColor track, QColor arc) {
  if (!(side > 0) || !(ratio > 0)) return {};
  const int pixels = static_cast<int>(std::ceil(side * ratio));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(ratio, ratio);
  // The stroke stays inside the box: its centre line is half a stroke in from every side.
  const QRectF circle(stroke / 2, stroke / 2, side - stroke, side - stroke);
  QPen pen(track, stroke, Qt::SolidLine, Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
  if (progress > 0.0005) {
    pen.setColor(arc);
    if (progress >= 0.9995) {
      painter.setPen(pen);
      painter.drawEllipse(circle);
    } else {
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      // Angles in sixteenths of a degree, counter-clockwise from three o'clock.
      painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(progress * 360 * 16)));
    }
  }
  return image;
}

}  // namespace quillmark::app
