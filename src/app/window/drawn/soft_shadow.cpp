#include "app/window/drawn/soft_shadow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/window/drawn/rounded_box.hpp"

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
// A card drawn over the shadow moves its corners by its offset: that much more on each side.
qreal least_stretchable(qreal radius, int reach, qreal shift = 0) {
  return 2 * std::ceil(radius) + 6 * reach + 2 * std::ceil(shift) + 1;
}

// How far a card drawn over the shadow lies from it, along either axis at most.
qreal card_shift(const SoftShadow::Card& card) {
  return card.shown() ? std::max(std::abs(card.offset.x()), std::abs(card.offset.y())) : 0;
}

// The card over its shadow's patch, its box `box` at `at`, as the window's rectangles draw it.
void paint_card(QImage& image, QRectF box, qreal radius, const SoftShadow::Card& card) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  paint_rounded_box(painter, box, radius, card.fill, card.border, card.border_width);
}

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

void SoftShadow::set_card_color(const QColor& color) {
  Card card = card_;
  card.fill = color;
  if (change(card_, card)) emit changed();
}

void SoftShadow::set_card_border_color(const QColor& color) {
  Card card = card_;
  card.border = color;
  if (change(card_, card)) emit changed();
}

void SoftShadow::set_card_border_width(qreal width) {
  Card card = card_;
  card.border_width = width;
  if (change(card_, card)) emit changed();
}

void SoftShadow::set_card_offset(QPointF offset) {
  Card card = card_;
  card.offset = offset;
  if (change(card_, card)) emit changed();
}

int SoftShadow::margin_for(qreal blur) { return static_cast<int>(std::ceil(blur)) + 1; }

int SoftShadow::margin() const { return margin_for(blur_); }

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

QImage SoftShadow::shadow_image(QSizeF box, qreal radius, qreal blur, int margin, QColor color) {
  QImage image = shadow_mask(box, radius, blur, margin);
  {
    QPainter tint(&image);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
  }
  return image;
}

namespace {

// The shadow's patch for `box`, its straight sides cut down to what the blur and a card `shift`
// away leave the same all along, tinted `color` (a clear colour leaves it clear); and the box
// it was made for.
std::pair<SoftShadow::Patch, QSizeF> cut_patch(QSizeF box, qreal radius, qreal blur, int margin,
                                               QColor color, qreal shift) {
  const int reach = blur_reach(blur);
  const qreal least = least_stretchable(radius, reach, shift);
  // Whole pixels come off each long side, so the edges keep their place within a pixel.
  const auto cut = [least](qreal length) {
    return length >= least ? std::floor(length - least) : -1;
  };
  const qreal cut_width = cut(box.width());
  const qreal cut_height = cut(box.height());
  const int first_straight =
      margin + static_cast<int>(std::ceil(radius)) + 3 * reach + static_cast<int>(std::ceil(shift));
  const QSizeF patch_box(box.width() - std::max<qreal>(0, cut_width),
                         box.height() - std::max<qreal>(0, cut_height));
  SoftShadow::Patch patch;
  if (color.alpha() > 0) {
    patch.image = SoftShadow::shadow_image(patch_box, radius, blur, margin, color);
  } else {
    patch.image = QImage(QSize(static_cast<int>(std::ceil(patch_box.width())) + 2 * margin,
                               static_cast<int>(std::ceil(patch_box.height())) + 2 * margin),
                         QImage::Format_ARGB32_Premultiplied);
    patch.image.fill(Qt::transparent);
  }
  patch.stretch_column = cut_width >= 0 ? first_straight : -1;
  patch.stretch_row = cut_height >= 0 ? first_straight : -1;
  return {std::move(patch), patch_box};
}

}  // namespace

SoftShadow::Patch SoftShadow::shadow_patch(QSizeF box, qreal radius, qreal blur, int margin,
                                           QColor color) {
  return cut_patch(box, radius, blur, margin, color, 0).first;
}

SoftShadow::Patch SoftShadow::card_patch(QSizeF box, qreal radius, qreal blur, int margin,
                                         QColor color, const Card& card) {
  auto [patch, cut_box] = cut_patch(box, radius, blur, margin, color, card_shift(card));
  if (card.shown()) {
    // On whole pixels, grown to hold the box, as the window's rectangles are laid.
    const QRectF on_pixels =
        QRectF(QRectF(QPointF(margin, margin) + card.offset, cut_box).toAlignedRect());
    paint_card(patch.image, on_pixels, radius, card);
  }
  return patch;
}

PictureItem::Recipe SoftShadow::recipe(qreal device_pixel_ratio) const {
  const QSizeF box(width() - 2 * margin(), height() - 2 * margin());
  if ((color_.alpha() == 0 && !card_.shown()) || box.width() <= 0 || box.height() <= 0) {
    return {picture_key(false), [] { return Picture{}; }};
  }
  // Made in device pixels, so the shadow is as fine as the screen.
  const QSizeF device_box = box * device_pixel_ratio;
  const qreal radius = radius_ * device_pixel_ratio;
  const qreal blur = blur_ * device_pixel_ratio;
  const int margin = static_cast<int>(std::lround(this->margin() * device_pixel_ratio));
  Card card = card_;
  card.offset *= device_pixel_ratio;
  card.border_width *= device_pixel_ratio;
  const int reach = blur_reach(blur);
  const qreal least = least_stretchable(radius, reach, card_shift(card));
  // Boxes that differ only in the length of their straight sides share one patch.
  const auto patch_length = [least](qreal length) {
    return length >= least ? least + (length - least - std::floor(length - least)) : length;
  };
  const QColor color = color_;
  return {picture_key(true, patch_length(device_box.width()), patch_length(device_box.height()),
                      radius, blur, margin, color, card.fill, card.border, card.border_width,
                      card.offset.x(), card.offset.y()),
          [device_box, radius, blur, margin, color, card] {
            Patch patch = card_patch(device_box, radius, blur, margin, color, card);
            return Picture{std::move(patch.image), patch.stretch_column, patch.stretch_row, false};
          }};
}

}  // namespace quillmark::app
