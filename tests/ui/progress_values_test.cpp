// What a screen reader reads of each progress bar the window draws: its value, as Orca speaks a
// progress bar's (the current value's share of its range), never only a description.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <functional>
#include <string>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/demo_walk.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace progress_values_test {

// Today's finals tile, the term 42.5 % of the way there.
void finals_tile(MainWindow& window) {
  ExamAheadEntry finals;
  finals.countdown = QStringLiteral("12");
  finals.unit = QStringLiteral("days");
  finals.title = QStringLiteral("Finals");
  finals.class_label = QStringLiteral("All classes");
  finals.no_task = true;
  finals.progress = 0.425F;
  TodayView v = window.get_today_view();
  v.exams_ahead = RowModel::create<ExamAheadEntry>(&window);
  v.exams_ahead->set_rows(std::vector<ExamAheadEntry>{finals});
  window.set_today_view(v);
}

// A focus session in focus mode, its block 42.5 % run.
void focus_mode(MainWindow& window) {
  FocusView v;
  v.phase = QStringLiteral("running");
  v.heading = QStringLiteral("WORKING ON");
  v.title = QStringLiteral("Essay");
  v.clock = QStringLiteral("14:22");
  v.clock_note = QStringLiteral("left");
  v.progress = 0.425F;
  v.toggle_text = QStringLiteral("Pause");
  v.round_line = QStringLiteral("FOCUS");
  v.whole_window = true;
  window.set_focus(v);
  window.set_sheet(static_cast<int>(SheetId::FocusSession));
}

struct BarCase {
  const char* what;
  std::function<void(MainWindow&)> show;
  const char* name;
  double value;  // of 0 to 100
};

class ProgressValues : public testing::ShownWindow,
                       public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressValues, EveryBarOffersItsValue) {
  const BarCase& c = GetParam();
  show_window(c.show);
  QAccessibleInterface* bar = nullptr;
  // A sheet is built on a later turn.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QAccessibleInterface* element : testing::listed_elements(quick())) {
          if (element->text(QAccessible::Name) == QString::fromUtf8(c.name)) bar = element;
        }
        return bar != nullptr;
      },
      60000))
      << c.name << " is never listed";
  EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
  QAccessibleValueInterface* value = bar->valueInterface();
  ASSERT_NE(value, nullptr) << c.name << " offers no value";
  EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), c.value);
  EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
  EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 100.0);
  // The figure is the value's alone: a description saying it too would be heard twice.
  EXPECT_EQ(bar->text(QAccessible::Description), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressValues,
    ::testing::Values(BarCase{"FinalsTile", finals_tile, "Term progress towards finals", 43},
                      BarCase{"FocusMode", focus_mode, "This block", 43}),
    [](const auto& each) { return std::string(each.param.what); });

// The whole percent Orca speaks of a bar: its getValueAsPercent cuts value ÷ range × 100.
int heard_percent(QAccessibleValueInterface* value) {
  const double span = value->maximumValue().toDouble() - value->minimumValue().toDouble();
  return static_cast<int>(value->currentValue().toDouble() / span * 100);
}

class ScoreRing : public testing::DemoWindow {};

// The grade form's ring is heard with the percentage its note shows past full marks, and with
// every whole percentage as it is, those whose share falls just short in doubles too.
TEST_F(ScoreRing, IsHeardWithTheScoresPercentage) {
  ASSERT_NO_FATAL_FAILURE(
      start_demo_window({{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_SHEET", "grade"}}));
  QAccessibleInterface* ring = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QAccessibleInterface* element : testing::listed_elements(quick())) {
          if (element->text(QAccessible::Name) == QStringLiteral("Score")) ring = element;
        }
        return ring != nullptr;
      },
      60000));
  ASSERT_EQ(ring->role(), QAccessible::ProgressBar);
  QAccessibleValueInterface* value = ring->valueInterface();
  ASSERT_NE(value, nullptr);
  const struct {
    const char* score;
    const char* max;
    int heard;
  } cases[] = {{"105", "100", 105}, {"115", "100", 115}, {"29", "100", 29}, {"44", "50", 88},
               {"100", "100", 100}, {"57", "100", 57},   {"-5", "10", 0},   {"5", "0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.score) + " of " + c.max);
    type_grade_score(c.score, c.max);
    EXPECT_EQ(heard_percent(value), c.heard);
  }
}

}  // namespace progress_values_test
}  // namespace quillmark::app
