// The shadow's small patch, stretched along its repeated column and row, must give exactly the
// shadow blurred at full size: a wrong repeated pixel shows as a band or a seam.

#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/window/soft_shadow.hpp"
#include "ui/ui_test_app.hpp"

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

// A shadow much longer than a window, as under a long card, is laid in several pieces along its
// straight sides. Drawn by the window over black, it must give exactly the shadow blurred at full
// size, seen a window at a time: a piece that overlaps, falls short or samples the wrong pixel
// shows as a seam.
struct LongShadowCase {
  const char* name;
  QSize box;
  QSize window;
};

class LongShadow : public ::testing::TestWithParam<LongShadowCase> {};

TEST_P(LongShadow, DrawsTheFullSizeShadow) {
  const LongShadowCase& c = GetParam();
  testing::test_app();
  const qreal radius = 20;
  const qreal blur = 24;
  const QColor color = QColor::fromRgba(0x4d3b82c4);
  QQuickWindow window;
  window.setColor(Qt::black);
  window.resize(c.window);
  auto* shadow = new SoftShadow(window.contentItem());
  shadow->set_color(color);
  shadow->set_radius(radius);
  shadow->set_blur(blur);
  const int margin = shadow->margin();
  shadow->setSize(QSizeF(c.box.width() + 2 * margin, c.box.height() + 2 * margin));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const SoftShadow::Patch patch = SoftShadow::shadow_patch(c.box, radius, blur, margin, color);
  const QImage full = stretched(patch, shadow->size().toSize());
  int differing = 0;
  QString first;
  for (int top = 0; top < full.height(); top += c.window.height()) {
    for (int left = 0; left < full.width(); left += c.window.width()) {
      shadow->setPosition(QPointF(-left, -top));
      const QImage seen = window.grabWindow();
      ASSERT_EQ(seen.size(), c.window);
      for (int y = 0; y < seen.height() && top + y < full.height(); ++y) {
        for (int x = 0; x < seen.width() && left + x < full.width(); ++x) {
          // Over black, a premultiplied pixel shows as its own colour.
          const QRgb want = full.pixel(left + x, top + y);
          const QRgb got = seen.pixel(x, y);
          if (qRed(got) == qRed(want) && qGreen(got) == qGreen(want) && qBlue(got) == qBlue(want))
            continue;
          if (differing++ == 0) first = QStringLiteral("%1,%2").arg(left + x).arg(top + y);
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at " << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SoftShadow, LongShadow,
    ::testing::Values(
        // Many pieces down the sides, their joins falling between whole multiples.
        LongShadowCase{"tall", {90, 20003}, {220, 2400}},
        LongShadowCase{"wide", {9001, 70}, {2400, 200}},
        // Just short of needing a second piece, and just past it.
        LongShadowCase{"one_piece", {60, 4096}, {200, 2200}},
        LongShadowCase{"two_pieces", {60, 4300}, {200, 2200}}),
    [](const ::testing::TestParamInfo<LongShadowCase>& test) {
      return std::string(test.param.name);
    });

}  // namespace soft_shadow_test
}  // namespace quillmark::app
