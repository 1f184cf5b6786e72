#include "app/window/soft_shadow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace quillmark::app {

namespace {

// One box-blur pass over the alpha of a premultiplied image, along rows or columns.
void box_pass(QImage& image, int reach, bool along_rows) {
  if (reach <= 0) return;
  const int width = image.width();
  const int height = image.height();
  const int lines = along_rows ? height : width;
  const int length = along_rows ? width : height;
  std::vector<int> values(static_cast<std::size_t>(length));
  const int span = 2 * reach + 1;
  for (int line = 0; line < lines; ++line) {
    auto pixel = [&](int at) -> QRgb& {
      const int x = along_rows ? at : line;
      const int y = along_rows ? line : at;
      return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    };
    for (int at = 0; at < length; ++at) values[static_cast<std::size_t>(at)] = qAlpha(pixel(at));
    int sum = 0;
    for (int at = -reach; at <= reach; ++at)
      if (at >= 0 && at < length) sum += values[static_cast<std::size_t>(at)];
    for (int at = 0; at < length; ++at) {
      const int alpha = sum / span;
      pixel(at) = qRgba(0, 0, 0, alpha);
      const int leaving = at - reach;
      const int entering = at + reach + 1;
      if (leaving >= 0) sum -= values[static_cast<std::size_t>(leaving)];
      if (entering < length) sum += values[static_cast<std::size_t>(entering)];
    }
  }
}

}  // namespace

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void SoftShadow::set_color(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  update();
  emit changed();
}

void SoftShadow::set_radius(qreal radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  refresh();
}

void SoftShadow::set_blur(qreal blur) {
  if (blur_ == blur) return;
  blur_ = blur;
  refresh();
}

int SoftShadow::margin() const { return static_cast<int>(std::ceil(blur_)) + 1; }

void SoftShadow::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
  QQuickPaintedItem::geometryChange(new_geometry, old_geometry);
  if (new_geometry.size() != old_geometry.size()) mask_ = QImage();
}

void SoftShadow::refresh() {
  mask_ = QImage();
  update();
  emit changed();
}

QImage SoftShadow::shadow_mask(QSizeF box, qreal radius, qreal blur, int margin) {
  const QSize size(static_cast<int>(std::ceil(box.width())) + 2 * margin,
                   static_cast<int>(std::ceil(box.height())) + 2 * margin);
  QImage mask(size, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(margin, margin), box), radius, radius);
    painter.fillPath(path, Qt::black);
  }
  // Three passes of width w give a variance of (w² - 1) / 4; w = blur gives sigma = blur / 2.
  const int reach = std::max(0, static_cast<int>(std::lround((blur - 1) / 2)));
  for (int pass = 0; pass < 3; ++pass) {
    box_pass(mask, reach, true);
    box_pass(mask, reach, false);
  }
  return mask;
}

void SoftShadow::paint(QPainter* painter) {
  const QSizeF box(width() - 2 * margin(), height() - 2 * margin());
  if (color_.alpha() == 0 || box.width() <= 0 || box.height() <= 0) return;
  if (mask_.isNull()) mask_ = shadow_mask(box, radius_, blur_, margin());
  QImage tinted = mask_;
  {
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), color_);
  }
  painter->drawImage(QPointF(0, 0), tinted);
}

}  // namespace quillmark::app
