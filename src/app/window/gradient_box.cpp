#include "app/window/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quillmark::app {

GradientBox::GradientBox(QQuickItem* parent) : PictureItem(parent) {}

template <class T>
void GradientBox::assign(T& member, const T& value) {
  if (member == value) return;
  member = value;
  refresh();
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
  std::array<QRgb, 256> shades;
  for (int alpha = 0; alpha < 256; ++alpha) {
    shades[static_cast<std::size_t>(alpha)] =
        qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
  }
  // The fill is symmetric about both middle lines: the top left quarter is computed and the
  // other three mirror it.
  const int half_width = (size.width() + 1) / 2;
  const int half_height = (size.height() + 1) / 2;
  std::uint32_t noise = 0x9e3779b9u;
  for (int y = 0; y < half_height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const qreal dy = y + 0.5 - cy;
    for (int x = 0; x < half_width; ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const qreal dx = x + 0.5 - cx;
      const qreal distance = std::sqrt(dx * dx + dy * dy);
      const qreal level = reach > 0 ? std::max<qreal>(0, 1 - distance / reach) * top : 0;
      const qreal threshold = 2.0 * (noise >> 8) / static_cast<qreal>(1u << 24) - 0.5;
      const int alpha = std::clamp(static_cast<int>(level + threshold), 0, 255);
      line[x] = shades[static_cast<std::size_t>(alpha)];
    }
    for (int x = half_width; x < size.width(); ++x) line[x] = line[size.width() - 1 - x];
  }
  for (int y = half_height; y < size.height(); ++y) {
    std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(size.height() - 1 - y)),
                size.width(), reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  return image;
}

PictureItem::Recipe GradientBox::recipe(qreal device_pixel_ratio) const {
  if (radial_) {
    // Made at the box's size in device pixels, so that it is drawn pixel for pixel: the backdrop
    // halos lie under every page, and a scaled picture is filtered again for every pixel of
    // every frame the page above them changes.
    const QColor color = start_;
    const qreal stop = radial_stop_;
    const QSize pixels(static_cast<int>(std::ceil(width() * device_pixel_ratio)),
                       static_cast<int>(std::ceil(height() * device_pixel_ratio)));
    return {picture_key(radial_, pixels.width(), pixels.height(), color, stop),
            [pixels, color, stop] {
              if (pixels.isEmpty()) return Picture{};
              return Picture{radial_image(pixels, color, stop)};
            }};
  }
  const LinearFill fill{QSizeF(width(), height()),
                        device_pixel_ratio,
                        start_,
                        end_,
                        angle_,
                        radius_,
                        border_color_,
                        border_width_};
  return {picture_key(radial_, fill.size.width(), fill.size.height(), fill.ratio, fill.start,
                      fill.end, fill.angle, fill.radius, fill.border_color, fill.border_width),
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
    const qreal half = (std::abs(box.width() * dx) + std::abs(box.height() * dy)) / 2;
    const QPointF centre = box.center();
    QLinearGradient gradient(centre - QPointF(dx, dy) * half, centre + QPointF(dx, dy) * half);
    gradient.setColorAt(0, fill.start);
    gradient.setColorAt(1, fill.end);
    brush = QBrush(gradient);
  }
  const qreal inset = fill.border_width / 2;
  const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
  const qreal corner = std::max<qreal>(0, fill.radius - inset);
  QPainterPath path;
  path.addRoundedRect(shape, corner, corner);
  painter.fillPath(path, brush);
  if (fill.border_width > 0 && fill.border_color.alpha() > 0) {
    painter.setPen(QPen(fill.border_color, fill.border_width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  return image;
}

}  // namespace quillmark::app
