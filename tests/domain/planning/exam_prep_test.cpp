/*
 * Covers the study steps laid out before an exam, the progress made towards them and the
 * recognition of a checklist that already holds them. Dates are counted from a fixed kToday, so
 * results do not depend on the day the tests run. The progress target follows from the ladder:
 * each step still ahead adds 45 minutes.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/exam_prep.hpp"

namespace exam_prep_test {

using namespace quillmark::domain;
using namespace quillmark::domain::exam_prep;

const Date kToday = make_date(2026, 3, 2);

TEST(ExamPrep, LadderHoldsTheStepsStillAhead) {
  struct Case {
    std::int64_t days_to_exam;
    std::vector<std::int64_t> steps;
  };
  // A step stays as long as its date is not before today. Seven days out, the 7-day step falls on
  // today and is kept; six days out it is gone, and on exam day nothing remains.
  const Case cases[] = {
      {10, {7, 5, 3, 2, 1}},
      {8, {7, 5, 3, 2, 1}},
      {7, {7, 5, 3, 2, 1}},
      {6, {5, 3, 2, 1}},
      {2, {2, 1}},
      {1, {1}},
      {0, {}},
      {-3, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::int64_t> days;
    for (const auto& s : prep_ladder(add_days(kToday, c.days_to_exam), kToday)) {
      days.push_back(s.days_before);
      EXPECT_EQ(s.date, add_days(kToday, c.days_to_exam - s.days_before));
    }
    EXPECT_EQ(days, c.steps) << c.days_to_exam;
  }
  // Eight days to the exam minus seven days of lead puts the first step on tomorrow.
  EXPECT_EQ(prep_ladder(add_days(kToday, 8), kToday).front().date, add_days(kToday, 1));
  EXPECT_TRUE(prep_ladder(std::nullopt, kToday).empty());
  const auto tomorrow = prep_ladder(add_days(kToday, 1), kToday);
  ASSERT_EQ(tomorrow.size(), 1u);
  EXPECT_EQ(tomorrow[0], (PrepStep{"1 day before \u00b7 Final review, formulas, definitions, dates",
                                   "Final review, formulas, definitions, dates", 1, kToday}));
  EXPECT_EQ(prep_ladder(add_days(kToday, 9), kToday)[0].label,
            "7 days before \u00b7 Gather everything, notes, slides, past papers");
}

TEST(ExamPrep, ProgressAgainstFortyFiveMinutesPerStepAhead) {
  auto exam = planner_fixture::task("e1", "Exam", add_days(kToday, 3));
  std::vector<StudySession> sessions = {
      {"s1", "e1", std::nullopt, 60, 1, StudyMode::Timer},
      {"s2", "e1", "c1", 30, 2, StudyMode::Pomodoro},
      {"s3", "other", std::nullopt, 100, 3, StudyMode::Timer},
  };
  const auto p = prep_progress(exam, sessions, kToday);
  EXPECT_EQ(p.studied_minutes, 90u);
  // Three days out leaves the steps 3, 2 and 1, so the target is 3 * 45 = 135. Studied time is 60
  // + 30 from the sessions of e1, with or without a class id; the 100 minutes of another task do
  // not count.
  EXPECT_EQ(p.target_minutes, 135u);
  EXPECT_DOUBLE_EQ(p.fraction, 90.0 / 135.0);
  EXPECT_EQ(p.days_left, 3);
  sessions.push_back({"s4", "e1", std::nullopt, 110, 4, StudyMode::Timer});
  // Studied time is now 200 of 135 minutes, and the fraction stops at 1.0.
  EXPECT_DOUBLE_EQ(prep_progress(exam, sessions, kToday).fraction, 1.0);

  exam.due = kToday;
  // With no steps left the target is 0 and the fraction is set to 1.0 rather than divided. An exam
  // without a due date gives the same result.
  EXPECT_EQ(prep_progress(exam, sessions, kToday), (PrepProgress{0, 1.0, 200, 0}));
  exam.due.reset();
  EXPECT_EQ(prep_progress(exam, sessions, kToday), (PrepProgress{0, 1.0, 200, 0}));
}

TEST(ExamPrep, ChecklistHoldsTheLadderByDayPrefixAndStepText) {
  const auto item = [](std::string title) { return Subtask{"i", std::move(title), false}; };
  // One matching title is enough. The wording after "3 days" may differ, but the step's text must
  // be present, and the same text after "2 days" is refused.
  EXPECT_TRUE(
      has_prep_ladder(std::vector<Subtask>{item("3 days ahead: Practice questions under time!")}));
  EXPECT_FALSE(has_prep_ladder(std::vector<Subtask>{item("Practice questions under time")}));
  EXPECT_FALSE(
      has_prep_ladder(std::vector<Subtask>{item("2 days before · Practice questions under time")}));
  EXPECT_FALSE(has_prep_ladder(std::vector<Subtask>{}));
}

}  // namespace exam_prep_test
