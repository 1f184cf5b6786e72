#include "app/window/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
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
  // Computed per pixel with an ordered dither: a faint colour has only a few alpha levels, and
  // without the dither they show as rings once the image is scaled up.
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const qreal cx = size.width() / 2.0;
  const qreal cy = size.height() / 2.0;
  const qreal reach = std::hypot(cx, cy) * stop;
  const qreal top = color.alphaF() * 255.0;
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const qreal distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const qreal level = reach > 0 ? std::max<qreal>(0, 1 - distance / reach) * top : 0;
      const qreal threshold = (kBayer[y % 4][x % 4] + 0.5) / 16.0;
      const int alpha = std::clamp(static_cast<int>(level + threshold), 0, 255);
      line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
    }
  }
  return image;
}

void GradientBox::paint_radial(QPainter* painter, const QRectF& box) {
  const QSize size = textureSize().isValid() && !textureSize().isEmpty()
                         ? textureSize()
                         : box.size().toSize();
  if (size.isEmpty()) return;
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(box, radial_image(size, start_, radial_stop_));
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
