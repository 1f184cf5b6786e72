/*
 * Turns an icon number, a colour and a size into a picture by writing a one-path SVG document and
 * letting QSvgRenderer draw it. The table holds each icon's path data and stroke width, and
 * lookups go through icon_of(), which accepts any number. recipe() captures the item's values and
 * makes the image; the static draw() does the painting in logical units and can be used with any
 * painter. The enum and the table depend on each other's order.
 */
#include "app/window/drawn/icon_shape.hpp"

#include "app/window/drawn/icon_kind.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <charconv>
#include <string>

namespace quillmark::app {

namespace {

// The path is in 24 x 24 view-box units, but the stroke is in logical pixels; draw() converts it.
struct IconPath {
  const char* data;
  double stroke;
};

// Indexed by IconKind's values, so a new icon needs its row at the same place as its enumerator.
// Segments such as h.01 are dots: too short to see as lines, they show as the round caps at their
// ends.
constexpr std::array<IconPath, 39> kIcons{{
    {"", 1.8},  // none
    {"M3 10.5L12 3l9 7.5V20a1 1 0 01-1 1H15v-5h-6v5H4a1 1 0 01-1-1V10.5z", 1.8},
    {"M3 5.5C5.5 4.5 8.5 4.5 12 6.5c3.5-2 6.5-2 9-1V19c-2.5-1-5.5-1-9 1-3.5-2-6.5-2-9-1V5.5zM12 "
     "6.5V20",
     1.8},
    {"M4 6.5l1.5 1.5L8 5.5M11 7h9M4 14.5l1.5 1.5L8 13.5M11 15h9", 1.8},
    {"M2.5 9.5L12 5l9.5 4.5L12 14 2.5 9.5zM6.5 11.5v4c1.5 1.5 3.5 2 5.5 2s4-.5 5.5-2v-4", 1.8},
    {"M12 5v14M5 12h14", 2.4},
    {"M11 18a7 7 0 100-14 7 7 0 000 14zM20 20l-4-4", 1.8},
    {"M12 3.5a5 5 0 00-5 5c0 4.5-2 6-2 6h14s-2-1.5-2-6a5 5 0 00-5-5zM10.3 19a2 2 0 003.4 0", 1.8},
    {"M12 5a8 8 0 110 16 8 8 0 010-16zM12 9v4l2.5 2M9 2h6", 1.8},
    {"M12 16a4 4 0 100-8 4 4 0 000 8zM12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 "
     "12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4",
     1.8},
    {"M20 14.5A8 8 0 019.5 4a8 8 0 1010.5 10.5z", 1.8},
    {"M5 4v3M19 4v3M4 9h16M5 6h14a1 1 0 011 1v12a1 1 0 01-1 1H5a1 1 0 01-1-1V7a1 1 0 011-1z", 1.8},
    {"M12 3a9 9 0 100 18h1.5a2 2 0 000-4H12a1.5 1.5 0 010-3h1a6 6 0 000-12h-1zM7.5 10h.01M10 "
     "7h.01M15 7.5h.01M17 12h.01",
     1.8},
    {"M7 3L3.5 6.5M17 3l3.5 3.5M12 6a7 7 0 110 14 7 7 0 010-14zM12 9v4l3 2", 1.8},
    {"M4 5h16v14H4V5zM4 14h4l2 2h4l2-2h4", 1.8},
    {"M12 3v11M8 10l4 4 4-4M5 18v2h14v-2", 1.8},
    {"M4 6h16M7 12h10M10 18h4", 1.8},
    {"M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3", 1.8},
    {"M9 5l7 7-7 7", 1.8},
    {"M5 12.5l4.5 4.5L19 7.5", 1.8},
    {"M12 3a9 9 0 110 18 9 9 0 010-18zM12 11v5.5M12 7.5h.01", 1.8},
    {"M4 20h4L19 9l-4-4L4 16v4zM13.5 6.5l4 4", 1.8},
    {"M14 3H7a1 1 0 00-1 1v16a1 1 0 001 1h10a1 1 0 001-1V7l-4-4zM14 3v4h4M9.5 12h5M9.5 16h5", 1.8},
    {"M5 21V4.5M5 4.5c3-1.8 6 1.6 9 0 2-1 4-.8 5-.3v9.3c-1-.5-3-.7-5 .3-3 1.6-6-1.8-9 0", 1.8},
    {"M6 12h.01M12 12h.01M18 12h.01", 2.8},
    {"M5 4h5a1 1 0 011 1v5a1 1 0 01-1 1H5a1 1 0 01-1-1V5a1 1 0 011-1zM14 4h5a1 1 0 011 1v5a1 1 0 "
     "01-1 1h-5a1 1 0 01-1-1V5a1 1 0 011-1zM5 13h5a1 1 0 011 1v5a1 1 0 01-1 1H5a1 1 0 01-1-1v-5a1 "
     "1 0 011-1zM14 13h5a1 1 0 011 1v5a1 1 0 01-1 1h-5a1 1 0 01-1-1v-5a1 1 0 011-1z",
     1.8},
    {"M9 6h11M9 12h11M9 18h11M4.5 6h.01M4.5 12h.01M4.5 18h.01", 1.8},
    {"M12 7a7 7 0 110 14 7 7 0 010-14zM12 11v3.5M9.5 3h5M18.5 6.5L20 8", 1.8},
    {"M10.5 4.5l1.7 4.8 4.8 1.7-4.8 1.7-1.7 4.8-1.7-4.8L4 11l4.8-1.7zM18 15.5v4.5M15.8 17.8h4.5",
     1.8},
    {"M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12zM12 15a3 3 0 100-6 3 3 0 "
     "000 6z",
     1.8},
    {"M7 8V3.5h10V8M7 17H5a1 1 0 01-1-1V9a1 1 0 011-1h14a1 1 0 011 1v7a1 1 0 01-1 1h-2M7 "
     "14h10v6.5H7V14z",
     1.8},
    {"M8 5L4 9l4 4M4 9h10a6 6 0 010 12h-3", 1.8},
    {"M12 3.2l2.7 5.6 6.1.8-4.5 4.2 1.1 6.1L12 17l-5.4 2.9 1.1-6.1L3.2 9.6l6.1-.8z", 1.8},
    {"M6 6l12 12M18 6L6 18", 1.8},
    {"M15 5l-7 7 7 7", 1.8},
    {"M5 9l7 7 7-7", 1.8},
    {"M12 4c4.7 0 8.5 3.1 8.5 7s-3.8 7-8.5 7c-1.2 0-2.3-.2-3.3-.5L4 20l1.5-4.1C4.2 14.6 3.5 12.9 "
     "3.5 11c0-3.9 3.8-7 8.5-7z",
     1.8},
    {"M5 5.5h14a1 1 0 011 1v11a1 1 0 01-1 1H5a1 1 0 01-1-1v-11a1 1 0 011-1zM4.5 7l7.5 6 7.5-6",
     1.8},
    {"M12 3.5V12M7 6.5a7.5 7.5 0 1010 0", 1.8},
}};

constexpr int kChevronRight = static_cast<int>(IconKind::ChevronRight);
// Compares counts only: two rows in the wrong order still compile and show each other's icons. A
// kind added after Power has to take its place here, and the array's size has to grow.
static_assert(static_cast<std::size_t>(IconKind::Power) + 1 == kIcons.size());

// Numbers outside the table, such as -1 or 39, give the right chevron. Kind 0 is in range and
// gives the empty path, which draws nothing.
const IconPath& icon_of(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kIcons.size())) return kIcons[kChevronRight];
  return kIcons[static_cast<std::size_t>(kind)];
}

// to_chars ignores the locale, so the decimal separator is a point, as SVG requires; a comma would
// spoil the attribute. The shortest form of a double fits in 32 characters.
std::string number_text(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace

IconShape::IconShape(QQuickItem* parent) : PictureItem(parent) {}

void IconShape::set_kind(int kind) {
  if (change(kind_, kind)) emit kindChanged();
}

void IconShape::set_color(const QColor& color) {
  if (change(color_, color)) emit colorChanged();
}

void IconShape::set_filled(bool filled) {
  if (change(filled_, filled)) emit filledChanged();
}

const char* IconShape::path_of(int kind) { return icon_of(kind).data; }

double IconShape::stroke_width_of(int kind) { return icon_of(kind).stroke; }

void IconShape::draw(QPainter& painter, int kind, const QColor& color, QSizeF size,
                     bool filled) {
  const IconPath& icon = icon_of(kind);
  const double side = std::min(size.width(), size.height());
  // A side no larger than the stroke would make the fitted side zero or negative, and the division
  // below meaningless.
  if (icon.data[0] == '\0' || side <= icon.stroke) return;
  // The stroke keeps its width in pixels whatever the size: in view-box units it is the pixel
  // width times the view box over the fitted side.
  const double fitted = side - icon.stroke;
  // At 20 x 20 with stroke 1.8 the fitted side is 18.2 and the stroke 1.8 * 24 / 18.2 = 2.37
  // units; rendering scales by 18.2 / 24, which brings it back to 1.8.
  const double stroke_units = icon.stroke * 24.0 / fitted;
  // The name leaves the alpha out, so it travels separately as the opacity.
  const std::string hex = color.name(QColor::HexRgb).toStdString();
  const std::string opacity = number_text(color.alphaF());
  // The filled form closes the fill attribute's quote itself and opens fill-opacity, whose closing
  // quote comes from the text that follows in the document. Fill and stroke share one opacity.
  const std::string fill = filled ? hex + "' fill-opacity='" + opacity : std::string("none");
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='" +
                    fill + "' stroke='" + hex + "' stroke-opacity='" + opacity +
      "' stroke-linecap='round' stroke-linejoin='miter' stroke-miterlimit='4' stroke-width='" +
      number_text(stroke_units) + "' d='" + icon.data + "'/></svg>";
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  painter.setRenderHint(QPainter::Antialiasing);
  // Inset by half a stroke, so that a line along the view box's edge is not cut. The square starts
  // at the top left: in a 30 x 20 item the icon fills the left 20.
  renderer.render(&painter, QRectF(icon.stroke / 2, icon.stroke / 2, fitted, fitted));
}

PictureItem::Recipe IconShape::recipe(qreal device_pixel_ratio) const {
  const int kind = kind_;
  const QColor color = color_;
  const bool filled = filled_;
  const QSizeF size(width(), height());
  // The key holds the same values the function captures. Keep the two in step, or icons that look
  // different could share a picture.
  return {picture_key(kind, size.width(), size.height(), device_pixel_ratio, color, filled),
          [kind, color, filled, size, device_pixel_ratio] {
            const IconPath& icon = icon_of(kind);
            if (icon.data[0] == '\0') return Picture{};
            // As the window draws an item it paints itself: at its size in device pixels,
            // rounded, over transparency.
            QImage image((size * device_pixel_ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            // Null when a side rounds to 0, as for an item without a size yet.
            if (image.isNull()) return Picture{};
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // draw() then works in logical units, so a stroke of 1.8 covers 3.6 device pixels at
            // ratio 2.
            painter.scale(device_pixel_ratio, device_pixel_ratio);
            draw(painter, kind, color, size, filled);
            return Picture{std::move(image)};
          }};
}

}  // namespace quillmark::app
