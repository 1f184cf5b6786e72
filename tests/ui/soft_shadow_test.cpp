// The shadow's small patch, stretched along its repeated column and row, must give exactly the
// shadow blurred at full size: a wrong repeated pixel shows as a band or a seam.

#include <gtest/gtest.h>

#include <QPainter>

#include "app/window/soft_shadow.hpp"

namespace quillmark::app {
namespace soft_shadow_test {

// The patch laid out for a box of `box`: pixels before the repeated column and row are copied,
// the repeated ones fill the gap, the rest keep their distance from the far edges.
QImage stretched(const SoftShadow::Patch& patch, QSize full) {
  const auto source = [](int at, int length, int stretch, int target) {
    if (stretch < 0) return at;
    const int after = length - stretch - 1;
    if (at < stretch) return at;
    if (at >= target - after) return at - (target - length);
    return stretch;
  };
  QImage out(full, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < full.height(); ++y) {
    const int sy = source(y, patch.image.height(), patch.stretch_row, full.height());
    for (int x = 0; x < full.width(); ++x) {
      const int sx = source(x, patch.image.width(), patch.stretch_column, full.width());
      out.setPixel(x, y, patch.image.pixel(sx, sy));
    }
  }
  return out;
}

QImage tinted(QImage mask, QColor color) {
  QPainter tint(&mask);
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(mask.rect(), color);
  return mask;
}

struct ShadowCase {
  const char* name;
  QSizeF box;
  qreal radius;
  qreal blur;
  bool stretches_width;
  bool stretches_height;
};

class ShadowPatch : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowPatch, StretchesToTheFullSizeShadow) {
  const ShadowCase& c = GetParam();
  const int margin = static_cast<int>(std::ceil(c.blur)) + 1;
  const QColor color = QColor::fromRgba(0x4d3b82c4);
  const QImage full = tinted(SoftShadow::shadow_mask(c.box, c.radius, c.blur, margin), color);
  const SoftShadow::Patch patch = SoftShadow::shadow_patch(c.box, c.radius, c.blur, margin, color);
  EXPECT_EQ(patch.stretch_column >= 0, c.stretches_width);
  EXPECT_EQ(patch.stretch_row >= 0, c.stretches_height);
  EXPECT_LE(patch.image.width(), full.width());
  EXPECT_LE(patch.image.height(), full.height());
  const QImage laid_out = stretched(patch, full.size());
  int differing = 0;
  for (int y = 0; y < full.height(); ++y) {
    for (int x = 0; x < full.width(); ++x) {
      if (laid_out.pixel(x, y) != full.pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SoftShadow, ShadowPatch,
    ::testing::Values(
        // The sidebar panel, tall and narrow; the logo tile, too small to cut.
        ShadowCase{"panel", {264, 848}, 28, 32, true, true},
        ShadowCase{"tile", {36, 36}, 11, 14, false, false},
        // A toast whose width comes from its text, a fraction of a pixel included.
        ShadowCase{"toast", {313.4, 52}, 18, 24, true, false},
        ShadowCase{"fractional_radius", {400.7, 300.25}, 12.5, 9, true, true},
        ShadowCase{"no_blur", {120, 80}, 8, 0, true, true},
        // Exactly long enough to hold the corners, the reach and one repeated pixel.
        ShadowCase{"least", {2 * 10 + 6 * 5 + 1, 30}, 10, 11, true, false}),
    [](const ::testing::TestParamInfo<ShadowCase>& test) { return std::string(test.param.name); });

}  // namespace soft_shadow_test
}  // namespace quillmark::app
