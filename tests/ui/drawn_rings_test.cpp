// The rings the window draws, read by their pixels: where each stroke lies in its box, and when
// the grade form's score shows its arc.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>

#include "ui/demo_walk.hpp"
#include "ui/picture_difference.hpp"

namespace quillmark::app {
namespace drawn_rings_test {

// Two colours apart by more than rounding: a ring's track is a faint shade of its ground.
bool unlike(QRgb p, QRgb q) {
  constexpr int kApart = 6;
  return std::abs(qRed(p) - qRed(q)) > kApart || std::abs(qGreen(p) - qGreen(q)) > kApart ||
         std::abs(qBlue(p) - qBlue(q)) > kApart;
}

bool near(QRgb p, QColor c) {
  constexpr int kNear = 24;
  return std::abs(qRed(p) - c.red()) <= kNear && std::abs(qGreen(p) - c.green()) <= kNear &&
         std::abs(qBlue(p) - c.blue()) <= kNear;
}

// Along one line from a box's edge towards its middle: how far in the stroke begins, and how
// wide it is, against the ground around the ring.
struct Band {
  int inset = -1;
  int width = -1;
};

Band band(const QImage& picture, QRgb ground, QPoint edge, QPoint step, int length) {
  Band found;
  for (int i = 0; i < length; ++i) {
    const bool stroke = unlike(picture.pixel(edge + i * step), ground);
    if (stroke && found.inset < 0) found.inset = i;
    if (!stroke && found.inset >= 0) {
      found.width = i - found.inset;
      break;
    }
  }
  return found;
}

struct RingCase {
  const char* what;
  testing::DemoVars demo;
  const char* box;  // the item whose box the ring is fitted into
  int inset;        // from the box's edge to the stroke's outer edge, on each side
  int stroke;
};

class SheetWindow : public testing::DemoWindow {
 protected:
  // Waits for the demo's sheet to have come in: wholly opaque and centred in the window.
  void wait_for_sheet() {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QQuickItem* card = shown_within(quick()->contentItem(), "sheetCard");
          return card != nullptr && card->opacity() == 1.0 &&
                 qFuzzyCompare(card->y(), (card->parentItem()->height() - card->height()) / 2);
        },
        60000));
    settle();
  }
};

class RingsInTheirBoxes : public SheetWindow, public ::testing::WithParamInterface<RingCase> {};

// The focus timer's circle of radius 74 in a 180 px view, fitted onto its 180 px box less half
// its 11 px stroke: 150 px across, 15 px in from each side. The score ring fills its box.
TEST_P(RingsInTheirBoxes, EachStrokeLiesWhereItsBoxPutsIt) {
  const RingCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start_demo_window(c.demo));
  ASSERT_NO_FATAL_FAILURE(wait_for_sheet());
  QQuickItem* box = find_first(c.box, true);
  ASSERT_NE(box, nullptr);
  const QRect place = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toRect();
  const QImage picture = testing::whole_picture(*quick()).convertToFormat(QImage::Format_ARGB32);
  const int middle = place.width() / 2;
  // The box's corner lies outside its ring.
  const QRgb ground = picture.pixel(place.topLeft() + QPoint(1, 1));
  const struct {
    const char* side;
    QPoint edge;
    QPoint step;
  } sides[] = {{"left", place.topLeft() + QPoint(0, middle), {1, 0}},
               {"right", place.topRight() + QPoint(0, middle), {-1, 0}},
               {"top", place.topLeft() + QPoint(middle, 0), {0, 1}},
               {"bottom", place.bottomLeft() + QPoint(middle, 0), {0, -1}}};
  for (const auto& side : sides) {
    SCOPED_TRACE(side.side);
    const Band found = band(picture, ground, side.edge, side.step, middle);
    EXPECT_NEAR(found.inset, c.inset, 1) << testing::keep_pictures(c.what, {{"window", picture}});
    EXPECT_NEAR(found.width, c.stroke, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rings, RingsInTheirBoxes,
    ::testing::Values(
        RingCase{"FocusTimer", {{"QUILLMARK_SHEET", "study-run"}}, "focusProgressRing", 15, 11},
        RingCase{"Score",
                 {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_SHEET", "grade"}},
                 "scoreRing",
                 0,
                 18}),
    [](const auto& each) { return std::string(each.param.what); });

class ScoreArc : public SheetWindow {};

// The arc starts at the top of the score ring; it is drawn once the share, held in single
// precision, is above 0.002: 1 of 500 comes out just above and shows its short arc, 1 of 1,000
// is below.
TEST_F(ScoreArc, ShowsFromTheShareHeldInSinglePrecision) {
  ASSERT_NO_FATAL_FAILURE(
      start_demo_window({{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_SHEET", "grade"}}));
  ASSERT_NO_FATAL_FAILURE(wait_for_sheet());
  QQuickItem* ring = find_first("scoreRing", true);
  ASSERT_NE(ring, nullptr);
  const auto arc = ring->property("arcColor").value<QColor>();
  const auto track = ring->property("trackColor").value<QColor>();
  // Just right of the top of the centre line, inside the arc's round start.
  const QPoint top = ring->mapToScene(QPointF(ring->width() / 2 + 3, 9)).toPoint();
  const struct {
    const char* score;
    const char* max;
    bool arc;
  } cases[] = {{"1", "500", true}, {"1", "1000", false}, {"25", "100", true}, {"0", "100", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.score) + " of " + c.max);
    type_grade_score(c.score, c.max);
    const QRgb shown = testing::whole_picture(*quick()).pixel(top);
    EXPECT_TRUE(near(shown, c.arc ? arc : track))
        << "shows " << QColor(shown).name().toStdString() << ", arc " << arc.name().toStdString()
        << ", track " << track.name().toStdString();
  }
}

}  // namespace drawn_rings_test
}  // namespace quillmark::app
