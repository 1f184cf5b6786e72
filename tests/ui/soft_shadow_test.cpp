// The shadow's small patch, stretched along its repeated column and row, must give exactly the
// shadow blurred at full size: a wrong repeated pixel shows as a band or a seam.

#include <gtest/gtest.h>

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/window/drawn/soft_shadow.hpp"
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

// A card drawn by its own shadow must look as the shadow under a rectangle of the window does,
// its edges on the same pixels, seen anywhere along a long card; only the rounding of blended
// colours may differ.
struct CardCase {
  const char* name;
  QSizeF box;
  QRgb shadow;
  QRgb fill;
  QRgb border;
  QPointF offset;  // the shadow's, from the card
};

class CardShadow : public ::testing::TestWithParam<CardCase> {
 protected:
  static constexpr qreal radius = 24;
  static constexpr qreal blur = 32;
  static constexpr int window_height = 700;

  // A window over an opaque canvas holding the card at (40, 40) inside `content`.
  struct Scene {
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    QQuickItem* content = nullptr;
  };
  static Scene scene(int width) {
    Scene made;
    made.window->setColor(QColor::fromRgb(0xf1ece6));
    made.window->resize(width, window_height);
    made.content = new QQuickItem(made.window->contentItem());
    return made;
  }
  static SoftShadow* shadow_for(const CardCase& c, QQuickItem* parent) {
    auto* shadow = new SoftShadow(parent);
    shadow->set_color(QColor::fromRgba(c.shadow));
    shadow->set_radius(radius);
    shadow->set_blur(blur);
    const int margin = shadow->margin();
    shadow->setPosition(QPointF(40 - margin + c.offset.x(), 40 - margin + c.offset.y()));
    shadow->setSize(c.box + QSizeF(2 * margin, 2 * margin));
    return shadow;
  }
  struct AppFirst {
    AppFirst() { testing::test_app(); }
  } app_;
  QQmlEngine engine_;
};

TEST_P(CardShadow, LooksLikeTheShadowUnderARectangle) {
  const CardCase& c = GetParam();
  const int width = static_cast<int>(c.box.width()) + 120;
  Scene layered = scene(width);
  shadow_for(c, layered.content);
  QQmlComponent rectangle(&engine_);
  rectangle.setData("import QtQuick\nRectangle {}", QUrl());
  auto* card = qobject_cast<QQuickItem*>(rectangle.create());
  ASSERT_NE(card, nullptr) << rectangle.errorString().toStdString();
  card->setParentItem(layered.content);
  card->setPosition(QPointF(40, 40));
  card->setSize(c.box);
  card->setProperty("radius", radius);
  card->setProperty("color", QColor::fromRgba(c.fill));
  QObject* border = card->property("border").value<QObject*>();
  ASSERT_NE(border, nullptr);
  border->setProperty("width", 1);
  border->setProperty("color", QColor::fromRgba(c.border));

  Scene one = scene(width);
  SoftShadow* drawn = shadow_for(c, one.content);
  drawn->set_card_color(QColor::fromRgba(c.fill));
  drawn->set_card_border_color(QColor::fromRgba(c.border));
  drawn->set_card_border_width(1);
  drawn->set_card_offset(-c.offset);

  for (Scene* shown : {&layered, &one}) {
    shown->window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown->window.get()));
  }
  int worst = 0;
  QString where;
  const int length = static_cast<int>(c.box.height()) + 80;
  for (int top = 0; top < length; top += window_height - 100) {
    layered.content->setY(-top);
    one.content->setY(-top);
    const QImage want = layered.window->grabWindow();
    const QImage got = one.window->grabWindow();
    ASSERT_EQ(want.size(), got.size());
    for (int y = 0; y < want.height(); ++y) {
      for (int x = 0; x < want.width(); ++x) {
        const QRgb a = want.pixel(x, y);
        const QRgb b = got.pixel(x, y);
        const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
        if (off <= worst) continue;
        worst = off;
        where = QStringLiteral("%1,%2").arg(x).arg(top + y);
      }
    }
  }
  // A card edge a pixel off shows as a difference of tens of levels.
  EXPECT_LE(worst, 6) << "at " << where.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SoftShadow, CardShadow,
    ::testing::Values(
        // The week's work under the day's light: a glass card, long, a fraction of a pixel wide.
        CardCase{"long_glass", {588.6, 2600}, 0x123a3530, 0xa3faf8f5, 0xbfffffff, {0, 12}},
        // Short enough that nothing is repeated.
        CardCase{"small", {90.3, 80}, 0x123a3530, 0xa3faf8f5, 0xbfffffff, {0, 12}},
        // At night the shadow is clear: the card alone.
        CardCase{"clear_shadow", {400.4, 900}, 0x00000000, 0xa8141316, 0x1fffffff, {0, 12}},
        CardCase{"shifted_sideways", {300, 400}, 0x4d3b82c4, 0xffffffff, 0x00000000, {-6, 4}}),
    [](const ::testing::TestParamInfo<CardCase>& test) { return std::string(test.param.name); });

// A long shadow seen through the page's scrolling view draws only near what the view shows; the
// view jumping far, or back, must still show exactly what the whole shadow would.
TEST(SoftShadowViewport, ShowsWhatTheWholeShadowWouldWherePageScrolls) {
  testing::test_app();
  QQmlEngine engine;
  const auto make_view = [&engine](QQuickWindow& window) {
    QQmlComponent flickable(&engine);
    flickable.setData("import QtQuick\nFlickable { clip: true }", QUrl());
    auto* view = qobject_cast<QQuickItem*>(flickable.create());
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(300, 500));
    window.setColor(Qt::black);
    window.resize(300, 500);
    return view;
  };
  QQuickWindow culled_window;
  QQuickWindow whole_window;
  QQuickItem* culled_view = make_view(culled_window);
  QQuickItem* whole_view = make_view(whole_window);
  for (QQuickItem* view : {culled_view, whole_view}) {
    auto* content = view->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    auto* shadow = new SoftShadow(content);
    shadow->set_color(QColor::fromRgba(0x4d3b82c4));
    shadow->set_radius(20);
    shadow->set_blur(24);
    shadow->set_card_color(QColor::fromRgba(0xa3faf8f5));
    shadow->setPosition(QPointF(20, 20));
    shadow->setSize(QSizeF(240, 30003));
    view->setProperty("contentHeight", 30043);
    if (view == culled_view) shadow->set_viewport(view);
  }
  for (QQuickWindow* window : {&culled_window, &whole_window}) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  for (const int at : {0, 120, 240, 4090, 4100, 15000, 3000, 29600, 29543, 8191, 0}) {
    culled_view->setProperty("contentY", at);
    whole_view->setProperty("contentY", at);
    EXPECT_EQ(culled_window.grabWindow(), whole_window.grabWindow()) << "scrolled to " << at;
  }
}

}  // namespace soft_shadow_test
}  // namespace quillmark::app
