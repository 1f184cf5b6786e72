// The outline icons: each name reaches its own path, a kind outside the set is drawn as the
// right chevron and never read past the table, and the shapes draw at any size.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cstring>

#include "app/window/drawn/icon_kind.hpp"
#include "app/window/drawn/icon_shape.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace icon_shape_test {

constexpr const char* kChevronRight = "M9 5l7 7-7 7";

TEST(IconShape, NamesReachTheirOwnPaths) {
  struct Case {
    IconKind kind;
    const char* path;
    double stroke;
  };
  const Case cases[] = {
      {IconKind::None, "", 1.8},
      {IconKind::Home, "M3 10.5L12 3l9 7.5V20a1 1 0 01-1 1H15v-5h-6v5H4a1 1 0 01-1-1V10.5z", 1.8},
      {IconKind::Plus, "M12 5v14M5 12h14", 2.4},
      {IconKind::ChevronRight, kChevronRight, 1.8},
      {IconKind::Check, "M5 12.5l4.5 4.5L19 7.5", 1.8},
      {IconKind::More, "M6 12h.01M12 12h.01M18 12h.01", 2.8},
      {IconKind::Close, "M6 6l12 12M18 6L6 18", 1.8},
      {IconKind::Widgets, IconShape::path_of(static_cast<int>(IconKind::Grid)), 1.8},
      {IconKind::Power, "M12 3.5V12M7 6.5a7.5 7.5 0 1010 0", 1.8},
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.kind);
    SCOPED_TRACE(kind);
    EXPECT_STREQ(IconShape::path_of(kind), c.path);
    EXPECT_DOUBLE_EQ(IconShape::stroke_width_of(kind), c.stroke);
  }
}

TEST(IconShape, KindsOutsideTheSetDrawTheRightChevron) {
  for (int kind : {39, 1000, INT_MAX, -1, INT_MIN}) {
    SCOPED_TRACE(kind);
    EXPECT_STREQ(IconShape::path_of(kind), kChevronRight);
    EXPECT_DOUBLE_EQ(IconShape::stroke_width_of(kind), 1.8);
  }
}

// Painted coverage of an icon of the given kind and size, in black on transparent.
QImage painted(IconKind kind, int size, bool filled = false) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  IconShape::draw(painter, static_cast<int>(kind), Qt::black, QSizeF(size, size), filled);
  return image;
}

TEST(IconShape, NoneDrawsNothingAndOthersDrawAtAnySize) {
  testing::test_app();
  const QImage none = painted(IconKind::None, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(qAlpha(none.pixel(x, y)), 0);

  // The cross is drawn at every size, crossing at the middle of the square.
  for (int size : {14, 20, 48}) {
    SCOPED_TRACE(size);
    const QImage cross = painted(IconKind::Close, size);
    EXPECT_GT(qAlpha(cross.pixel(size / 2, size / 2)), 100);
  }
}

TEST(IconShape, MoreShowsThreeDotsOnTheCentreLine) {
  testing::test_app();
  const QImage more = painted(IconKind::More, 20);
  // Dots at 6, 12 and 18 of 24 fitted into 17.2 px from 1.4 px: centres near 5.7, 10 and 14.3.
  for (int x : {5, 10, 14}) EXPECT_GT(qAlpha(more.pixel(x, 10)), 100) << x;
  EXPECT_EQ(qAlpha(more.pixel(10, 4)), 0);
  EXPECT_EQ(qAlpha(more.pixel(10, 16)), 0);
}

// A chosen rating's star is painted inside its outline too; an outline leaves the middle clear.
TEST(IconShape, AFilledStarPaintsItsInside) {
  testing::test_app();
  const QImage outline = painted(IconKind::Star, 28);
  const QImage filled = painted(IconKind::Star, 28, true);
  EXPECT_EQ(qAlpha(outline.pixel(14, 14)), 0);
  EXPECT_GT(qAlpha(filled.pixel(14, 14)), 200);
  // Outside the star both stay clear.
  EXPECT_EQ(qAlpha(filled.pixel(1, 26)), 0);
}

}  // namespace icon_shape_test
}  // namespace quillmark::app
