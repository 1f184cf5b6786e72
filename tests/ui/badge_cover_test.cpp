// A class badge's cover drawn as one picture: each part where the badge puts it, in its colour,
// at the screen's pixel ratio, and a cover with no class colour drawn without one.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "app/window/drawn/badge_cover.hpp"

namespace quillmark::app {
namespace badge_cover_test {

constexpr int kMargin = BadgeCover::kMargin;

BadgeCover::Colours colours(QColor cover) {
  BadgeCover::Colours c;
  c.cover = cover;
  c.tint =
      cover.alpha() > 0 ? QColor(cover.red(), cover.green(), cover.blue(), 97) : Qt::transparent;
  c.card = QColor(0xf6, 0xf4, 0xf0);
  c.pages = QColor(0xf5, 0xf0, 0xe5);
  c.shadow = QColor(0, 0, 0, 0x2e);
  c.spine_shade = QColor(0, 0, 0, 0x29);
  return c;
}

// The colour of the picture at a point of the cover (in the cover's units), over white.
QColor seen(const QImage& image, qreal ratio, QPointF at) {
  const QPoint pixel(static_cast<int>((at.x() + kMargin) * ratio),
                     static_cast<int>((at.y() + kMargin) * ratio));
  const QRgb p = image.pixel(pixel);
  const int a = qAlpha(p);
  return QColor(qRed(p) + (255 - a), qGreen(p) + (255 - a), qBlue(p) + (255 - a));
}

bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
         std::abs(a.blue() - b.blue()) <= 2;
}

struct CoverCase {
  const char* name;
  qreal ratio;
  QSizeF size;
};

class Cover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Cover, PutsEachPartInItsPlaceAndColour) {
  const CoverCase& c = GetParam();
  const QColor blue(0x8e, 0xa9, 0xc9);
  const QImage image = BadgeCover::draw(c.size, c.ratio, colours(blue));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), ((c.size + QSizeF(2 * kMargin, 2 * kMargin)) * c.ratio).toSize());
  const qreal w = c.size.width();
  const qreal h = c.size.height();
  // The back shows in its bare bottom strip, the pages above it, the front tinted, the spine
  // shaded at its edge, and the shadow below and right of the back.
  EXPECT_TRUE(near(seen(image, c.ratio, {w / 2, h - 1}), blue));
  EXPECT_TRUE(near(seen(image, c.ratio, {w / 2, h - 3.5}), QColor(0xf5, 0xf0, 0xe5)));
  const QColor front = seen(image, c.ratio, {w / 2, h / 3});
  EXPECT_FALSE(near(front, QColor(0xf6, 0xf4, 0xf0)));
  EXPECT_LT(front.red(), 0xf6);
  EXPECT_GT(front.red(), blue.red());
  EXPECT_TRUE(near(seen(image, c.ratio, {3.5, h / 3}), blue));
  EXPECT_LT(seen(image, c.ratio, {0.5, h / 3}).red(), blue.red());
  const QColor below = seen(image, c.ratio, {w / 2, h + 2});
  EXPECT_LT(below.red(), 255);
  EXPECT_TRUE(near(seen(image, c.ratio, {w / 2, -kMargin + 0.5}), Qt::white));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Cover,
    ::testing::Values(CoverCase{"sidebar", 1, {48, 27}}, CoverCase{"card", 1, {64, 36}},
                      CoverCase{"fractional", 1, {72, 40.5}}, CoverCase{"retina", 2, {64, 36}}),
    [](const ::testing::TestParamInfo<CoverCase>& test) { return std::string(test.param.name); });

// A badge of no class (an index outside the colours) keeps its card and pages and shows no
// colour: no tint on the front and no coloured back.
TEST(Cover, WithoutAColourShowsNone) {
  const QImage image = BadgeCover::draw({64, 36}, 1, colours(Qt::transparent));
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(near(seen(image, 1, {32, 12}), QColor(0xf6, 0xf4, 0xf0)));
  // Where the back shows below the front there is only the shadow's grey.
  const QColor strip = seen(image, 1, {32, 35});
  EXPECT_EQ(strip.red(), strip.blue());
  EXPECT_EQ(strip.red(), strip.green());
  EXPECT_TRUE(BadgeCover::draw({0, 36}, 1, colours(Qt::transparent)).isNull());
}

}  // namespace badge_cover_test
}  // namespace quillmark::app
