// The backdrop is made in one pass over the window, from a quarter of each light and only the
// rows the window shows. It must give the very pixels of the canvas with each whole light drawn
// over it by a painter: a wrong mirror, a skipped row that moves the dither, or a blend rounded
// differently shows as a seam, a ring or a shifted light.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/window/drawn/backdrop.hpp"

namespace quillmark::app {
namespace backdrop_test {

// A whole light worked out pixel by pixel: the dither of a pixel is the noise drawn for its
// mirror image in the top left quarter, the quarter being walked row by row.
QImage whole_light(int side, QColor color) {
  const int half = (side + 1) / 2;
  std::vector<std::uint32_t> noise(static_cast<std::size_t>(half) * static_cast<std::size_t>(half));
  std::uint32_t state = 0x9e3779b9u;
  for (auto& n : noise) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    n = state;
  }
  const qreal centre = side / 2.0;
  const qreal reach = std::hypot(centre, centre) * 0.6;
  QImage light(side, side, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int qx = x < half ? x : side - 1 - x;
      const int qy = y < half ? y : side - 1 - y;
      const qreal distance = std::hypot(qx + 0.5 - centre, qy + 0.5 - centre);
      const qreal level = std::max<qreal>(0, 1 - distance / reach) * color.alphaF() * 255.0;
      const std::uint32_t n = noise[static_cast<std::size_t>(qy) * static_cast<std::size_t>(half) +
                                    static_cast<std::size_t>(qx)];
      const qreal threshold = 2.0 * (n >> 8) / static_cast<qreal>(1u << 24) - 0.5;
      const int alpha = std::clamp(static_cast<int>(level + threshold), 0, 255);
      light.setPixel(x, y, qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha)));
    }
  }
  return light;
}

// The canvas with both whole lights drawn over it, as separate items over the canvas drew them.
QImage painted(QSizeF size, qreal ratio, QColor canvas, QColor accent, QColor brand) {
  const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                     static_cast<int>(std::ceil(size.height() * ratio)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(canvas);
  QPainter painter(&image);
  const struct {
    qreal x, y, side;
    QColor color;
  } lights[] = {{-0.3, -0.35, 1.0, accent}, {0.5, 0.45, 0.9, brand}};
  for (const auto& light : lights) {
    if (light.color.alpha() == 0) continue;
    const int side = static_cast<int>(std::ceil(light.side * size.width() * ratio));
    painter.drawImage(QPoint(static_cast<int>(std::lround(light.x * size.width() * ratio)),
                             static_cast<int>(std::lround(light.y * size.height() * ratio))),
                      whole_light(side, light.color));
  }
  return image;
}

struct BackdropCase {
  const char* name;
  QSizeF size;
  qreal ratio;
  QColor canvas;
  QColor accent;
  QColor brand;
};

class BackdropPixels : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(BackdropPixels, MatchTheCanvasWithBothWholeLightsPaintedOverIt) {
  const BackdropCase& c = GetParam();
  const QImage made = Backdrop::backdrop_image(c.size, c.ratio, c.canvas, c.accent, c.brand);
  const QImage expected = painted(c.size, c.ratio, c.canvas, c.accent, c.brand);
  ASSERT_EQ(made.size(), expected.size());
  // Over an opaque canvas the picture says it hides what is under it.
  EXPECT_EQ(made.format(),
            c.canvas.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  int wrong = 0;
  QPoint first_wrong;
  for (int y = 0; y < made.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(made.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    for (int x = 0; x < made.width(); ++x) {
      if (a[x] == b[x]) continue;
      if (wrong++ == 0) first_wrong = QPoint(x, y);
    }
  }
  EXPECT_EQ(wrong, 0) << "first at " << first_wrong.x() << "," << first_wrong.y();
}

const QColor kLightCanvas(0xffedeae4);
const QColor kDarkCanvas(0xff000000);
const QColor kPink = QColor::fromRgba(0x1ae85d8a);
const QColor kPinkDark = QColor::fromRgba(0x33e85d8a);
const QColor kBrand = QColor::fromRgbF(0.91f, 0.36f, 0.54f, 0.1f);

INSTANTIATE_TEST_SUITE_P(
    Windows, BackdropPixels,
    ::testing::Values(
        BackdropCase{"Default", {1360, 880}, 1, kLightCanvas, kPink, kBrand},
        BackdropCase{"Dark", {1360, 880}, 1, kDarkCanvas, kPinkDark, kBrand},
        // Lights of odd sides, placed on rounded pixels.
        BackdropCase{"OddSize", {1001, 683}, 1, kLightCanvas, kPink, kBrand},
        BackdropCase{"TallAndNarrow", {500, 1400}, 1, kLightCanvas, kPink, kBrand},
        BackdropCase{"TwiceTheDensity", {480, 360}, 2, kLightCanvas, kPink, kBrand},
        BackdropCase{"FractionalDensity", {333, 250}, 1.5, kDarkCanvas, kPinkDark, kBrand},
        BackdropCase{"NoAccentLight", {640, 480}, 1, kLightCanvas, Qt::transparent, kBrand},
        BackdropCase{"FullStrengthLights",
                     {300, 200},
                     1,
                     kLightCanvas,
                     QColor(0xe8, 0x5d, 0x8a),
                     QColor(0x3b, 0x82, 0xc4)},
        BackdropCase{
            "TranslucentCanvas", {320, 240}, 1, QColor::fromRgba(0x80ffffff), kPink, kBrand},
        BackdropCase{"Tiny", {3, 2}, 1, kLightCanvas, kPink, kBrand}),
    [](const ::testing::TestParamInfo<BackdropCase>& test) {
      return std::string(test.param.name);
    });

TEST(Backdrop, AnEmptyWindowHasNoPicture) {
  EXPECT_TRUE(Backdrop::backdrop_image({0, 880}, 1, kLightCanvas, kPink, kBrand).isNull());
}

}  // namespace backdrop_test
}  // namespace quillmark::app
