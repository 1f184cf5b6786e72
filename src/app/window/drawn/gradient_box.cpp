/*
 * Renders a rounded box with an angled gradient, an optional disc and an optional border into one
 * picture. Setters hand the old and new value to change() and emit the signal when it returns
 * true. recipe() gathers the fields into a LinearFill, which serves both as the source of the key
 * and as the input of linear_image(). The layers go on in the order fill, disc, border, all along
 * one rounded path.
 */
#include "app/window/drawn/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmark::app {

GradientBox::GradientBox(QQuickItem* parent) : PictureItem(parent) {}

void GradientBox::set_start_color(const QColor& color) {
  if (change(start_, color)) emit changed();
}
void GradientBox::set_end_color(const QColor& color) {
  if (change(end_, color)) emit changed();
}
void GradientBox::set_angle(qreal angle) {
  if (change(angle_, angle)) emit changed();
}
void GradientBox::set_radius(qreal radius) {
  if (change(radius_, radius)) emit changed();
}
void GradientBox::set_border_color(const QColor& color) {
  if (change(border_color_, color)) emit changed();
}
void GradientBox::set_border_width(qreal width) {
  if (change(border_width_, width)) emit changed();
}

void GradientBox::set_disc(const QRectF& disc) {
  if (change(disc_, disc)) emit changed();
}
void GradientBox::set_disc_color(const QColor& color) {
  if (change(disc_color_, color)) emit changed();
}

PictureItem::Recipe GradientBox::recipe(qreal device_pixel_ratio) const {
  const LinearFill fill{QSizeF(width(), height()),
                        device_pixel_ratio,
                        start_,
                        end_,
                        angle_,
                        radius_,
                        border_color_,
                        border_width_,
                        disc_,
                        disc_color_};
  // A field added to LinearFill must be added here as well, or boxes that differ only in it would
  // get the same key.
  return {picture_key(fill.size.width(), fill.size.height(), fill.ratio, fill.start, fill.end,
                      fill.angle, fill.radius, fill.border_color, fill.border_width,
                      fill.disc.x(), fill.disc.y(), fill.disc.width(), fill.disc.height(),
                      fill.disc_color),
          [fill] { return Picture{linear_image(fill)}; }};
}

QImage GradientBox::linear_image(const LinearFill& fill) {
  const QRectF box(QPointF(0, 0), fill.size);
  if (box.isEmpty()) return {};
  QImage image(static_cast<int>(std::ceil(fill.size.width() * fill.ratio)),
               static_cast<int>(std::ceil(fill.size.height() * fill.ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(fill.ratio, fill.ratio);
  painter.setRenderHint(QPainter::Antialiasing);
  QBrush brush;
  {
    // The gradient line passes through the centre at the angle and is just long enough for the
    // corners to take the end colours.
    const qreal radians = fill.angle * std::numbers::pi / 180.0;
    const qreal dx = std::sin(radians);
    const qreal dy = -std::cos(radians);
    // Half the box's extent along the gradient's direction. For 100 x 50 at 135 degrees, dx and dy
    // are both 0.707, so half is (70.7 + 35.4) / 2 = 53 and the line runs from (12.5, -12.5) to
    // (87.5, 62.5); at 90 degrees half is 50, edge to edge.
    const qreal half = (std::abs(box.width() * dx) + std::abs(box.height() * dy)) / 2;
    const QPointF centre = box.center();
    QLinearGradient gradient(centre - QPointF(dx, dy) * half, centre + QPointF(dx, dy) * half);
    gradient.setColorAt(0, fill.start);
    gradient.setColorAt(1, fill.end);
    brush = QBrush(gradient);
  }
  // A pen straddles its path, so the path moves in by half the border to keep the stroke inside
  // the picture. The corner shrinks equally: border 2 and radius 12 give a path radius of 11, and
  // the stroke's outer edge is back at 12.
  const qreal inset = fill.border_width / 2;
  const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
  const qreal corner = std::max<qreal>(0, fill.radius - inset);
  QPainterPath path;
  path.addRoundedRect(shape, corner, corner);
  painter.fillPath(path, brush);
  if (fill.disc_color.alpha() > 0 && !fill.disc.isEmpty()) {
    // The restore drops the clip before the border is drawn; still in force, it would cut off the
    // border's outer half.
    painter.save();
    painter.setClipPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill.disc_color);
    painter.drawEllipse(fill.disc);
    painter.restore();
  }
  // The width has to be tested: Qt draws a pen of width 0 as a one-pixel line, not as nothing.
  if (fill.border_width > 0 && fill.border_color.alpha() > 0) {
    painter.setPen(QPen(fill.border_color, fill.border_width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  return image;
}

}  // namespace quillmark::app
