#include "app/window/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quillmark::app {

GradientBox::GradientBox(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

template <class T>
void GradientBox::assign(T& member, const T& value) {
  if (member == value) return;
  member = value;
  update();
  emit changed();
}

void GradientBox::set_start_color(const QColor& color) { assign(start_, color); }
void GradientBox::set_end_color(const QColor& color) { assign(end_, color); }
void GradientBox::set_angle(qreal angle) { assign(angle_, angle); }
void GradientBox::set_radius(qreal radius) { assign(radius_, radius); }
void GradientBox::set_radial(bool radial) { assign(radial_, radial); }
void GradientBox::set_radial_stop(qreal stop) { assign(radial_stop_, stop); }
void GradientBox::set_border_color(const QColor& color) { assign(border_color_, color); }
void GradientBox::set_border_width(qreal width) { assign(border_width_, width); }

QImage GradientBox::radial_image(QSize size, QColor color, qreal stop) {
  // Computed per pixel with a noise dither two alpha levels wide: a faint colour over the canvas
  // moves the screen by about one level per one or two alpha levels, and without the noise each
  // of those steps shows as a ring.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const qreal cx = size.width() / 2.0;
  const qreal cy = size.height() / 2.0;
  const qreal reach = std::hypot(cx, cy) * stop;
  const qreal top = color.alphaF() * 255.0;
  std::uint32_t noise = 0x9e3779b9u;
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const qreal distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const qreal level = reach > 0 ? std::max<qreal>(0, 1 - distance / reach) * top : 0;
      const qreal threshold = 2.0 * (noise >> 8) / static_cast<qreal>(1u << 24) - 0.5;
      const int alpha = std::clamp(static_cast<int>(level + threshold), 0, 255);
      line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
    }
  }
  return image;
}

void GradientBox::paint_radial(QPainter* painter, const QRectF& box) {
  // The gradient is smooth, so a fixed-size image scaled to the box looks the same as one
  // computed at the box's size.
  const QSize size(512, 512);
  if (size.isEmpty()) return;
  // The image depends on the colour only, so resizing the window reuses it.
  if (radial_cache_.size() != size || radial_cache_color_ != start_ || radial_cache_stop_ != radial_stop_) {
    radial_cache_ = radial_image(size, start_, radial_stop_);
    radial_cache_color_ = start_;
    radial_cache_stop_ = radial_stop_;
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(box, radial_cache_);
}

void GradientBox::paint(QPainter* painter) {
  const QRectF box(0, 0, width(), height());
  if (box.isEmpty()) return;
  painter->setRenderHint(QPainter::Antialiasing);
  if (radial_) {
    paint_radial(painter, box);
    return;
  }
  QBrush brush;
  {
    // The gradient line passes through the centre at the angle and is just long enough for the
    // corners to take the end colours.
    const qreal radians = angle_ * std::numbers::pi / 180.0;
    const qreal dx = std::sin(radians);
    const qreal dy = -std::cos(radians);
    const qreal half = (std::abs(box.width() * dx) + std::abs(box.height() * dy)) / 2;
    const QPointF centre = box.center();
    QLinearGradient gradient(centre - QPointF(dx, dy) * half, centre + QPointF(dx, dy) * half);
    gradient.setColorAt(0, start_);
    gradient.setColorAt(1, end_);
    brush = QBrush(gradient);
  }
  const qreal inset = border_width_ / 2;
  const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
  const qreal corner = std::max<qreal>(0, radius_ - inset);
  QPainterPath path;
  path.addRoundedRect(shape, corner, corner);
  painter->fillPath(path, brush);
  if (border_width_ > 0 && border_color_.alpha() > 0) {
    painter->setPen(QPen(border_color_, border_width_));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
  }
}

}  // namespace quillmark::app
