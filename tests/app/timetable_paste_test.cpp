#include "app/features/classes/timetable_paste_actions_handlers.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/refuse_writes.hpp"
#include "app/window/action_singletons.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace {

using domain::paste_schedule::PastedRow;
using testing::AppFixture;

PastedRow row(std::string course, std::string days, std::string start, std::string end,
              std::string teacher = "", std::string credits = "") {
  return PastedRow{std::move(course),
                   std::move(days),
                   std::move(start),
                   std::move(end),
                   "",
                   std::move(teacher),
                   std::move(credits),
                   true};
}

class TimetablePaste : public AppFixture {
 protected:
  TimetablePaste() = default;
  // The sheet open with these review rows.
  void open_with(std::vector<PastedRow> rows, bool grouping = true) {
    auto state = cell->borrow_mut();
    open_timetable_paste(*window, *state);
    state->paste->rows = std::move(rows);
    state->paste->group_by_course = grouping;
  }
  void add() {
    auto state = cell->borrow_mut();
    add_pasted_classes(*window, *state);
  }
  app::TimetablePaste record() const {
    return window->timetable_paste_actions()->get_timetable_paste();
  }
};

TEST_F(TimetablePaste, TheExampleReviewsAsTwoBiologyRowsAndBackKeepsTheText) {
  auto state = cell->borrow_mut();
  open_timetable_paste(*window, *state);
  EXPECT_EQ(state->sheet, SheetId::TimetableImportSheet);
  state->paste->message = "old problem";
  on_use_example_table(*window, *state);
  EXPECT_EQ(kExampleTimetable.size(), 105u);
  EXPECT_EQ(state->paste->text, kExampleTimetable);
  EXPECT_EQ(record().message, "");
  on_review_paste(*window, *state);
  ASSERT_EQ(record().entries->rowCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(record().entries->row<TimetableRowEntry>(i).name, "Biology");
  EXPECT_TRUE(record().can_add);
  on_paste_back(*window, *state);
  EXPECT_FALSE(record().has_rows);
  EXPECT_EQ(record().text, QString::fromUtf8(kExampleTimetable.data(), 105));
}

TEST_F(TimetablePaste, GroupingJoinsRowsOfOneCourseWhateverTheirCase) {
  for (const bool grouping : {true, false}) {
    SetUp();
    open_with(
        {row("Biology", "Mon/Wed", "9:00 AM", "10:00 AM"), row("biology", "Thu", "2:00 PM", "4:00 PM")},
        grouping);
    add();
    const auto saved = stored();
    if (grouping) {
      ASSERT_EQ(saved.classes.size(), 1u);
      EXPECT_EQ(saved.classes[0].days, (std::vector<domain::DayIndex>{0, 2}));
      ASSERT_EQ(saved.classes[0].additional_meetings.size(), 1u);
      EXPECT_EQ(saved.classes[0].additional_meetings[0].days, (std::vector<domain::DayIndex>{3}));
    } else {
      EXPECT_EQ(saved.classes.size(), 2u);
    }
    EXPECT_FALSE(cell->borrow()->paste.has_value());
    EXPECT_EQ(cell->borrow()->sheet, SheetId::TermDatesPrompt)
        << "a first import asks for the term";
  }
}

TEST_F(TimetablePaste, RowsThatCannotBeAddedTogetherStopTheAddWithTheirReason) {
  std::vector<PastedRow> many;
  for (int i = 0; i < 21; ++i) {
    many.push_back(row("Music", "Mon", std::to_string(i % 12 + 1) + ":00 am",
                       std::to_string(i % 12 + 1) + ":" + std::to_string(10 + i) + " am"));
  }
  struct Case {
    const char* label;
    std::vector<PastedRow> rows;
    bool grouping;
    std::string message;
  };
  const Case cases[] = {
      {"one meeting, two credit counts",
       {row("Chem", "Tue", "9 am", "10 am", "", "3"), row("Chem", "Tue", "9 am", "10 am", "", "4")},
       true,
       "\u201cChem\u201d repeats a meeting with different teachers or credits. Correct or uncheck "
       "the conflicting row."},
      {"grouped rows, two teachers",
       {row("Chem", "Tue", "9 am", "10 am", "Ng"), row("Chem", "Thu", "9 am", "10 am", "Roe")},
       true,
       "\u201cChem\u201d has different teachers or credits. Correct the rows or turn off "
       "grouping."},
      {"twenty-one meeting times", many, true, "A subject can have at most 20 meeting times."},
  };
  for (const Case& c : cases) {
    SetUp();
    open_with(c.rows, c.grouping);
    add();
    EXPECT_EQ(record().message.toStdString(), c.message) << c.label;
    EXPECT_TRUE(stored().classes.empty()) << c.label;
    EXPECT_TRUE(cell->borrow()->paste.has_value()) << c.label;
  }
}

TEST_F(TimetablePaste, TwoIdenticalRowsAddOneMeetingAndAPlannerWithClassesIsNotAskedForItsTerm) {
  seed({planner_fixture::course("art", "Art", {4}, 600, 660)}, {});
  open_with({row("Chem", "Tue", "9 am", "10 am", "Ng", "3"),
             row("Chem", "Tue", "9 am", "10 am", "Ng", "3")});
  add();
  const auto saved = stored();
  ASSERT_EQ(saved.classes.size(), 2u);
  for (const auto& c : saved.classes) EXPECT_TRUE(c.additional_meetings.empty()) << c.name;
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
}

TEST_F(TimetablePaste, AFailedSaveKeepsTheSheetWithItsMessage) {
  testing::refuse_writes(cell->borrow()->store.path(), "classes");
  open_with({row("Chem", "Tue", "9 am", "10 am")});
  add();
  EXPECT_TRUE(record().message.startsWith("Couldn't save on this device, so nothing was added: "))
      << record().message.toStdString();
  EXPECT_TRUE(cell->borrow()->paste.has_value());
}

TEST_F(TimetablePaste, ACellEditRedrawsOnlyWhenTheRowTurnsReadableOrUnreadable) {
  open_with({row("Chem", "Tue", "9 am", "10 am")});
  auto state = cell->borrow_mut();
  refresh_timetable_review(*window, *state);
  const auto shown_days = [&] { return record().entries->row<TimetableRowEntry>(0).days; };

  on_edit_timetable_cell(*window, *state, 0, 1, "Tu");  // still readable: not redrawn
  EXPECT_EQ(shown_days(), "Tue");
  on_edit_timetable_cell(*window, *state, 0, 1, "Blursday");  // turns unreadable: redrawn
  EXPECT_EQ(shown_days(), "Blursday");
  EXPECT_EQ(record().message, "A ticked row can't be read yet. Fix it, or untick it.");
  EXPECT_FALSE(record().can_add);
  on_edit_timetable_cell(*window, *state, 0, 1, "Blursdayy");  // still broken: not redrawn
  EXPECT_EQ(shown_days(), "Blursday");
  on_toggle_timetable_row(*window, *state, 0);
  EXPECT_EQ(record().message, "");
  EXPECT_EQ(record().ticked, 0);

  // Indexes outside the rows or the seven columns change nothing.
  for (const auto& [r, c] : {std::pair{-1, 0}, {0, -1}, {0, 7}, {1, 0}}) {
    on_edit_timetable_cell(*window, *state, r, c, "x");
  }
  on_toggle_timetable_row(*window, *state, 5);
  EXPECT_EQ(state->paste->rows[0].course, "Chem");
  EXPECT_EQ(state->paste->rows[0].days, "Blursdayy");
  EXPECT_FALSE(state->paste->rows[0].include);
}

TEST_F(TimetablePaste, HandlersDoNothingWhileTheSheetIsClosed) {
  auto state = cell->borrow_mut();
  on_use_example_table(*window, *state);
  on_review_paste(*window, *state);
  on_edit_timetable_paste(*state, "text");
  on_toggle_timetable_row(*window, *state, 0);
  add_pasted_classes(*window, *state);
  EXPECT_FALSE(state->paste.has_value());
  EXPECT_EQ(record().entries, nullptr);
}

}  // namespace
}  // namespace quillmark::app
