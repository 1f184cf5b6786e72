/*
 * Paints a small book as one picture, bottom layer first: shadow, back, pages, front, spine. The
 * colour setters all go through one private set(); recipe() turns the current size and colours
 * into a key and a function that calls the static draw(). The item is larger than the book by
 * kMargin on each side, so recipe() takes the margins off and draw() adds them back. The painter
 * is never scaled: draw() multiplies by the ratio itself.
 */
#include "app/window/drawn/badge_cover.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "app/window/drawn/rounded_box.hpp"
#include "app/window/drawn/soft_shadow.hpp"

namespace quillmark::app {

namespace {

// The shadow falls a little right and down, softly, round the back's corners.
constexpr QPointF kShadowOffset{1, 3};
constexpr qreal kShadowBlur = 4;
constexpr qreal kRadius = 4;
// The pages show below and right of the front; the front leaves the back's bottom edge bare.
constexpr qreal kFrontShort = 5;
constexpr qreal kSpineWidth = 7;
constexpr qreal kSpineRadius = 2;

}  // namespace

BadgeCover::BadgeCover(QQuickItem* parent) : PictureItem(parent) {}

// Changes one colour in a copy, so that change() gets the old and the new set whole; the signal
// goes out only when it returns true.
void BadgeCover::set(QColor Colours::*field, const QColor& colour) {
  Colours next = colours_;
  next.*field = colour;
  if (change(colours_, next)) emit changed();
}

void BadgeCover::set_cover(const QColor& colour) { set(&Colours::cover, colour); }
void BadgeCover::set_tint(const QColor& colour) { set(&Colours::tint, colour); }
void BadgeCover::set_card(const QColor& colour) { set(&Colours::card, colour); }
void BadgeCover::set_pages(const QColor& colour) { set(&Colours::pages, colour); }
void BadgeCover::set_shadow(const QColor& colour) { set(&Colours::shadow, colour); }
void BadgeCover::set_spine_shade(const QColor& colour) { set(&Colours::spine_shade, colour); }

QImage BadgeCover::draw(QSizeF size, qreal device_pixel_ratio, const Colours& colours) {
  // An item smaller than its two margins, such as one not yet sized (0 - 16 = -16), arrives here
  // with a negative size and gives a null image.
  if (size.isEmpty()) return {};
  const QSizeF whole = size + QSizeF(2 * kMargin, 2 * kMargin);
  QImage image(static_cast<int>(std::ceil(whole.width() * device_pixel_ratio)),
               static_cast<int>(std::ceil(whole.height() * device_pixel_ratio)),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  QPainter painter(&image);
  if (colours.shadow.alpha() > 0) {
    // As the window's soft shadows are made: in device pixels.
    const int shadow_margin =
        static_cast<int>(std::lround(SoftShadow::margin_for(kShadowBlur) * device_pixel_ratio));
    const QImage shadow =
        SoftShadow::shadow_image(size * device_pixel_ratio, kRadius * device_pixel_ratio,
                                 kShadowBlur * device_pixel_ratio, shadow_margin, colours.shadow);
    // Takes off the same rounded margin the shadow image was made with, so that the shadow's box
    // lands on the offset exactly: at ratio 2, at (8 + 1, 8 + 3) * 2 = (18, 22).
    const QPointF at = (QPointF(kMargin, kMargin) + kShadowOffset) * device_pixel_ratio -
                       QPointF(shadow_margin, shadow_margin);
    painter.drawImage(at, shadow);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  // In device pixels, each box on whole pixels, grown to hold it, as the window lays its
  // rectangles.
  const auto laid = [&](QRectF box) {
    // At ratio 1.25 the spine runs from 8 * 1.25 = 10 to 15 * 1.25 = 18.75 and is laid from 10 to
    // 19, nine pixels wide.
    const QRectF device(QPointF(kMargin, kMargin) + box.topLeft(), box.size());
    return QRectF(QRectF(device.topLeft() * device_pixel_ratio, device.size() * device_pixel_ratio)
                      .toAlignedRect());
  };
  const qreal ratio = device_pixel_ratio;
  const qreal width = size.width();
  const qreal height = size.height();
  const QRectF front = laid(QRectF(0, 0, width, height - kFrontShort));
  paint_rounded_box(painter, laid(QRectF(0, 0, width, height)), kRadius * ratio, colours.cover);
  paint_rounded_box(painter, laid(QRectF(6, 5, width - 8, height - 7)), 2 * ratio, colours.pages);
  paint_rounded_box(painter, front, kRadius * ratio, colours.card);
  // Over the card colour, not instead of it: a translucent tint would otherwise let the pages and
  // the back show through the front.
  paint_rounded_box(painter, front, kRadius * ratio, colours.tint, colours.cover, ratio);
  const QRectF spine = laid(QRectF(0, 0, kSpineWidth, height - kFrontShort));
  paint_rounded_box(painter, spine, kSpineRadius * ratio, colours.cover);
  QLinearGradient shade(spine.topLeft(), spine.topRight());
  shade.setColorAt(0, colours.spine_shade);
  shade.setColorAt(0.5, Qt::transparent);
  shade.setColorAt(1, colours.spine_shade);
  paint_rounded_box(painter, spine, kSpineRadius * ratio, shade);
  return image;
}

PictureItem::Recipe BadgeCover::recipe(qreal device_pixel_ratio) const {
  const QSizeF size(width() - 2 * kMargin, height() - 2 * kMargin);
  // Copied, so that the function holds no pointer to the item and can run on another thread while
  // the item changes. Each value it uses must be in the key too, or different covers could share
  // one picture.
  const Colours colours = colours_;
  return {picture_key(size.width(), size.height(), device_pixel_ratio, colours.cover, colours.tint,
                      colours.card, colours.pages, colours.shadow, colours.spine_shade),
          [size, device_pixel_ratio, colours] {
            return Picture{draw(size, device_pixel_ratio, colours)};
          }};
}

}  // namespace quillmark::app
