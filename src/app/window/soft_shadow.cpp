#include "app/window/soft_shadow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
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
  auto* bits = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  // From one pixel of a line to the next, and from one line to the next.
  const qsizetype step = along_rows ? 1 : stride;
  const qsizetype line_step = along_rows ? stride : 1;
  std::vector<int> values(static_cast<std::size_t>(length));
  const int span = 2 * reach + 1;
  for (int line = 0; line < lines; ++line) {
    QRgb* first = bits + line * line_step;
    for (int at = 0; at < length; ++at)
      values[static_cast<std::size_t>(at)] = qAlpha(first[at * step]);
    int sum = 0;
    for (int at = -reach; at <= reach; ++at)
      if (at >= 0 && at < length) sum += values[static_cast<std::size_t>(at)];
    for (int at = 0; at < length; ++at) {
      first[at * step] = qRgba(0, 0, 0, sum / span);
      const int leaving = at - reach;
      const int entering = at + reach + 1;
      if (leaving >= 0) sum -= values[static_cast<std::size_t>(leaving)];
      if (entering < length) sum += values[static_cast<std::size_t>(entering)];
    }
  }
}

int blur_reach(qreal blur) { return std::max(0, static_cast<int>(std::lround((blur - 1) / 2))); }

// The length of a side's straight middle that the blur leaves the same all along: the corners
// and, on both sides of the repeated pixel, the three passes' reach.
qreal least_stretchable(qreal radius, int reach) { return 2 * std::ceil(radius) + 6 * reach + 1; }

}  // namespace

SoftShadow::SoftShadow(QQuickItem* parent) : PictureItem(parent) {}

void SoftShadow::set_color(const QColor& color) {
  if (change(color_, color)) emit changed();
}

void SoftShadow::set_radius(qreal radius) {
  if (change(radius_, radius)) emit changed();
}

void SoftShadow::set_blur(qreal blur) {
  if (change(blur_, blur)) emit changed();
}

int SoftShadow::margin() const { return static_cast<int>(std::ceil(blur_)) + 1; }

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
  const int reach = blur_reach(blur);
  for (int pass = 0; pass < 3; ++pass) {
    box_pass(mask, reach, true);
    box_pass(mask, reach, false);
  }
  return mask;
}

SoftShadow::Patch SoftShadow::shadow_patch(QSizeF box, qreal radius, qreal blur, int margin,
                                           QColor color) {
  const int reach = blur_reach(blur);
  const qreal least = least_stretchable(radius, reach);
  // Whole pixels come off each long side, so the edges keep their place within a pixel.
  const auto cut = [least](qreal length) {
    return length >= least ? std::floor(length - least) : -1;
  };
  const qreal cut_width = cut(box.width());
  const qreal cut_height = cut(box.height());
  const int first_straight = margin + static_cast<int>(std::ceil(radius)) + 3 * reach;
  Patch patch;
  patch.image = shadow_mask(QSizeF(box.width() - std::max<qreal>(0, cut_width),
                                   box.height() - std::max<qreal>(0, cut_height)),
                            radius, blur, margin);
  patch.stretch_column = cut_width >= 0 ? first_straight : -1;
  patch.stretch_row = cut_height >= 0 ? first_straight : -1;
  {
    QPainter tint(&patch.image);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(patch.image.rect(), color);
  }
  return patch;
}

PictureItem::Recipe SoftShadow::recipe(qreal device_pixel_ratio) const {
  const QSizeF box(width() - 2 * margin(), height() - 2 * margin());
  if (color_.alpha() == 0 || box.width() <= 0 || box.height() <= 0) {
    return {picture_key(false), [] { return Picture{}; }};
  }
  // Made in device pixels, so the shadow is as fine as the screen.
  const QSizeF device_box = box * device_pixel_ratio;
  const qreal radius = radius_ * device_pixel_ratio;
  const qreal blur = blur_ * device_pixel_ratio;
  const int margin = static_cast<int>(std::lround(this->margin() * device_pixel_ratio));
  const int reach = blur_reach(blur);
  const qreal least = least_stretchable(radius, reach);
  // Boxes that differ only in the length of their straight sides share one patch.
  const auto patch_length = [least](qreal length) {
    return length >= least ? least + (length - least - std::floor(length - least)) : length;
  };
  const QColor color = color_;
  return {picture_key(true, patch_length(device_box.width()), patch_length(device_box.height()),
                      radius, blur, margin, color),
          [device_box, radius, blur, margin, color] {
            Patch patch = shadow_patch(device_box, radius, blur, margin, color);
            return Picture{std::move(patch.image), patch.stretch_column, patch.stretch_row, false};
          }};
}

}  // namespace quillmark::app
