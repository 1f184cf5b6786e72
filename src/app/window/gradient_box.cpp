#include "app/window/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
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

void GradientBox::paint(QPainter* painter) {
  const QRectF box(0, 0, width(), height());
  if (box.isEmpty()) return;
  painter->setRenderHint(QPainter::Antialiasing);
  QBrush brush;
  if (radial_) {
    const qreal reach = std::hypot(box.width(), box.height()) / 2;
    QRadialGradient gradient(box.center(), reach);
    QColor clear = start_;
    clear.setAlpha(0);
    gradient.setColorAt(0, start_);
    gradient.setColorAt(radial_stop_, clear);
    gradient.setColorAt(1, clear);
    brush = QBrush(gradient);
  } else {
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
