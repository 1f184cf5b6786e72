#include "app/window/drawn/backdrop.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillmark::app {

namespace {

// Where a light lies, as fractions of the window: its top left corner by the window's width and
// height, its side by the window's width.
struct LightPlace {
  qreal x;
  qreal y;
  qreal side;
};
constexpr LightPlace kAccentPlace{-0.3, -0.35, 1.0};
constexpr LightPlace kBrandPlace{0.5, 0.45, 0.9};
// Both lights fade out at this share of their half diagonal.
constexpr qreal kLightStop = 0.6;

// The alpha of a light of `side` pixels over the top left quarter of its square, which the other
// three quarters mirror. Its colour's own alpha (`top`, 0 to 255) lies at the centre and fades
// linearly to none at `stop` of the half diagonal, with a noise dither two alpha levels wide: a
// faint colour over the canvas moves the screen by about one level per one or two alpha levels,
// and without the noise each of those steps shows as a ring. Only the rows `needed` marks are
// worked out; the noise runs through the others all the same, so that a pixel's dither never
// depends on how much of the light the window shows.
std::vector<std::uint8_t> quarter_alphas(int side, qreal top, qreal stop,
                                         const std::vector<bool>& needed) {
  const int half = (side + 1) / 2;
  const auto width = static_cast<std::size_t>(half);
  std::vector<std::uint8_t> alphas(width * width, 0);
  const qreal centre = side / 2.0;
  const qreal reach = std::hypot(centre, centre) * stop;
  const qreal reach_squared = reach * reach;
  std::uint32_t noise = 0x9e3779b9u;
  const auto next_noise = [&noise] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
  };
  for (int y = 0; y < half; ++y) {
    if (!needed[static_cast<std::size_t>(y)]) {
      for (int x = 0; x < half; ++x) next_noise();
      continue;
    }
    std::uint8_t* row = alphas.data() + static_cast<std::size_t>(y) * width;
    const qreal dy = y + 0.5 - centre;
    for (int x = 0; x < half; ++x) {
      next_noise();
      const qreal dx = x + 0.5 - centre;
      const qreal squared = dx * dx + dy * dy;
      // Beyond the reach the light adds nothing and only the dither is left; the root is taken
      // only within it.
      const qreal level = reach > 0 && squared < reach_squared
                              ? std::max<qreal>(0, 1 - std::sqrt(squared) / reach) * top
                              : 0;
      const qreal threshold = 2.0 * (noise >> 8) / static_cast<qreal>(1u << 24) - 0.5;
      row[x] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(level + threshold), 0, 255));
    }
  }
  return alphas;
}

// A premultiplied pixel times `alpha` / 255, each channel rounded as the toolkit's own blending
// rounds it, so that a light laid over here matches one drawn over the canvas by a painter. Two
// channels go at once, each in its own half of a word: no product reaches into the other half.
QRgb times_alpha(QRgb pixel, unsigned alpha) {
  const auto times = [alpha](std::uint32_t pair) {
    const std::uint32_t product = pair * alpha;
    return ((product + ((product >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  };
  return times(pixel & 0xff00ffu) | (times((pixel >> 8) & 0xff00ffu) << 8);
}

// Lays the light of `color` whose square of `side` pixels has its top left corner at `at` over
// the premultiplied `image`, as a painter lays an image over another ("source over").
void lay_light(QImage& image, QPoint at, int side, QColor color) {
  const int first_row = std::max(0, -at.y());
  const int end_row = std::min(side, image.height() - at.y());
  const int first_column = std::max(0, -at.x());
  const int end_column = std::min(side, image.width() - at.x());
  if (first_row >= end_row || first_column >= end_column) return;
  const int half = (side + 1) / 2;
  const auto mirrored = [side, half](int along) { return along < half ? along : side - 1 - along; };
  std::vector<bool> needed(static_cast<std::size_t>(half), false);
  for (int y = first_row; y < end_row; ++y) needed[static_cast<std::size_t>(mirrored(y))] = true;
  const std::vector<std::uint8_t> alphas =
      quarter_alphas(side, color.alphaF() * 255.0, kLightStop, needed);
  std::array<QRgb, 256> shades;
  for (int alpha = 0; alpha < 256; ++alpha) {
    shades[static_cast<std::size_t>(alpha)] =
        qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
  }
  const auto lay = [&shades](QRgb& pixel, unsigned alpha) {
    if (alpha == 0) return;
    const QRgb shade = shades[alpha];
    pixel = alpha == 255 ? shade : shade + times_alpha(pixel, 255 - alpha);
  };
  // The left half of each row reads its quarter forwards, the right half backwards.
  const int left_end = std::min(end_column, half);
  for (int y = first_row; y < end_row; ++y) {
    const std::uint8_t* row =
        alphas.data() + static_cast<std::size_t>(mirrored(y)) * static_cast<std::size_t>(half);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(at.y() + y)) + at.x();
    for (int x = first_column; x < left_end; ++x) lay(line[x], row[x]);
    for (int x = std::max(first_column, half); x < end_column; ++x) lay(line[x], row[side - 1 - x]);
  }
}

}  // namespace

Backdrop::Backdrop(QQuickItem* parent) : PictureItem(parent) {}

void Backdrop::set_canvas_color(const QColor& color) {
  if (change(canvas_, color)) emit changed();
}
void Backdrop::set_accent_light(const QColor& color) {
  if (change(accent_, color)) emit changed();
}
void Backdrop::set_brand_light(const QColor& color) {
  if (change(brand_, color)) emit changed();
}

QImage Backdrop::backdrop_image(QSizeF size, qreal ratio, QColor canvas, QColor accent,
                                QColor brand) {
  const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                     static_cast<int>(std::ceil(size.height() * ratio)));
  if (pixels.isEmpty()) return {};
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(canvas);
  for (const auto& [place, color] : {std::pair{kAccentPlace, accent}, {kBrandPlace, brand}}) {
    if (color.alpha() == 0) continue;
    // Each light at its own size in device pixels, set on whole pixels.
    const int side = static_cast<int>(std::ceil(place.side * size.width() * ratio));
    const QPoint at(static_cast<int>(std::lround(place.x * size.width() * ratio)),
                    static_cast<int>(std::lround(place.y * size.height() * ratio)));
    if (side > 0) lay_light(image, at, side, color);
  }
  // Without an alpha channel the scene graph knows the picture hides whatever is under it. Every
  // pixel over an opaque canvas stays opaque, so the pixels themselves need no change.
  if (canvas.alpha() == 255) image.reinterpretAsFormat(QImage::Format_RGB32);
  return image;
}

PictureItem::Recipe Backdrop::recipe(qreal device_pixel_ratio) const {
  const QSizeF size(width(), height());
  const QColor canvas = canvas_;
  const QColor accent = accent_;
  const QColor brand = brand_;
  return {picture_key(size.width(), size.height(), device_pixel_ratio, canvas, accent, brand),
          [size, device_pixel_ratio, canvas, accent, brand] {
            // Drawn pixel for pixel: a scaled picture is filtered again for every pixel of every
            // frame the page above it changes.
            return Picture{backdrop_image(size, device_pixel_ratio, canvas, accent, brand), -1, -1,
                           false};
          }};
}

}  // namespace quillmark::app
