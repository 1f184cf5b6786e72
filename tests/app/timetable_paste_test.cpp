/*
 * Drives the sheet that turns a pasted timetable into classes, from opening it to the saved
 * result. Text goes in through set_paste_text or use_example_table, review_paste reads it into
 * rows, edits and ticks change those rows, and add_pasted_classes saves the ticked ones. Tests
 * compare three places: state->paste, which the handlers work on, the record published on the
 * window, and the stored planner. Most tests call the handlers directly with a borrowed state; the
 * last goes through the wired callbacks. Opening must come first, because the handlers do nothing
 * while state->paste is empty.
 */
#include "app/features/classes/timetable_paste_actions_handlers.hpp"

#include <thread>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/action_singletons.hpp"
#include "app/features/classes/timetable_paste_actions_models.hpp"
#include "app/features/features.hpp"
#include "app/refuse_writes.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace timetable_paste_test {

using domain::paste_schedule::PastedRow;
using testing::AppFixture;
using namespace setup;

// Builds a review row as if it had been read from a paste. The fifth cell stays empty and the
// final true ticks the row, so a row made here takes part in the add unless a test unticks it.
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

// Each helper holds its mutable borrow only for its own call, so a test can borrow the cell again
// straight afterwards to look at the result.
class TimetablePasteTest : public AppFixture {
 protected:
  TimetablePasteTest() = default;
  // The sheet open with these review rows.
  void open_with(std::vector<PastedRow> rows, bool grouping = true) {
    // Opening creates state->paste, so the rows go in after it and skip the text reader. Nothing
    // is published here; a test that reads record() before running another handler calls
    // refresh_timetable_review first.
    auto state = cell->borrow_mut();
    open_timetable_paste(*window, *state);
    state->paste->rows = std::move(rows);
    state->paste->group_by_course = grouping;
  }
  void add() {
    auto state = cell->borrow_mut();
    add_pasted_classes(*window, *state);
  }
  // Reads what the window shows, which can lag behind state->paste until a handler publishes it.
  TimetablePasteState record() const { return window->timetable_paste_actions()->get_state(); }
};

TEST_F(TimetablePasteTest, TheExampleReviewsAsTwoBiologyRowsAndBackKeepsTheText) {
  auto state = cell->borrow_mut();
  open_timetable_paste(*window, *state);
  EXPECT_EQ(state->sheet, SheetId::TimetableImportSheet);
  // A message is planted first, so the empty one seen later proves that loading the example
  // cleared it.
  state->paste->message.give("old problem");
  use_example_table(*window, *state);
  // The length is pinned because the last check of this test builds its expected text from the
  // first 105 bytes.
  EXPECT_EQ(kExampleTimetable.size(), 105u);
  EXPECT_EQ(state->paste->text, kExampleTimetable);
  EXPECT_EQ(record().message, "");
  review_paste(*window, *state);
  ASSERT_EQ(record().rows->rowCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(record().rows->row<TimetableRowEntry>(i).course, "Biology");
  EXPECT_TRUE(record().can_add);
  back_to_paste(*window, *state);
  EXPECT_FALSE(record().reviewing);
  EXPECT_EQ(record().text, QString::fromUtf8(kExampleTimetable.data(), 105));
}

TEST_F(TimetablePasteTest, GroupingJoinsRowsOfOneCourseWhateverTheirCase) {
  for (const bool grouping : {true, false}) {
    // gtest has already run SetUp once; running it again gives each pass an empty planner. Classes
    // left from the grouped pass would spoil the count and keep the term prompt from appearing.
    SetUp();
    open_with({row("Biology", "Mon/Wed", "9:00 AM", "10:00 AM"),
               row("biology", "Thu", "2:00 PM", "4:00 PM")},
              grouping);
    add();
    const auto saved = stored();
    if (grouping) {
      ASSERT_EQ(saved.classes.size(), 1u);
      // Days count from Monday as 0, so Mon/Wed is {0, 2} and Thu is {3}. The first row becomes
      // the class's own meeting and the second an additional one.
      EXPECT_EQ(saved.classes[0].days, (std::vector<domain::DayIndex>{0, 2}));
      ASSERT_EQ(saved.classes[0].additional_meetings.size(), 1u);
      EXPECT_EQ(saved.classes[0].additional_meetings[0].days, (std::vector<domain::DayIndex>{3}));
    } else {
      EXPECT_EQ(saved.classes.size(), 2u);
    }
    // A successful add drops the whole paste and moves on to another sheet; the stopped and failed
    // adds below keep both paste and rows.
    EXPECT_FALSE(cell->borrow()->paste.has_value());
    EXPECT_EQ(cell->borrow()->sheet, SheetId::TermDatesPrompt)
        << "a first import asks for the term";
  }
}

TEST_F(TimetablePasteTest, RowsThatCannotBeAddedTogetherStopTheAddWithTheirReason) {
  std::vector<PastedRow> many;
  for (int i = 0; i < 21; ++i) {
    // The 21 meetings must all differ, since identical rows collapse into one and would slip under
    // the limit of 20. The hour repeats after 12 rows but the end minute does not: i = 0 gives
    // 1:00 to 1:10 and i = 12 gives 1:00 to 1:22.
    many.push_back(row("Music", "Mon", std::to_string(i % 12 + 1) + ":00 am",
                       std::to_string(i % 12 + 1) + ":" + std::to_string(10 + i) + " am"));
  }
  struct Case {
    const char* label;
    std::vector<PastedRow> rows;
    bool grouping;
    std::string message;
  };
  // Spaces and tabs around a name do not make another course. The first case repeats one meeting
  // with 3 and then 4 credits; the second has separate days but two teachers, so only there does
  // the message offer turning grouping off.
  const Case cases[] = {
      {"one meeting, two credit counts",
       {row("Chem", "Tue", "9 am", "10 am", "", "3"),
        row("  Chem ", "Tue", "9 am", "10 am", "", "4")},
       true,
       "\u201cChem\u201d repeats a meeting with different teachers or credits. Correct or uncheck "
       "the conflicting row."},
      {"grouped rows, two teachers",
       {row("Chem", "Tue", "9 am", "10 am", "Ng"), row(" Chem\t", "Thu", "9 am", "10 am", "Roe")},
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
    ASSERT_TRUE(cell->borrow()->paste.has_value()) << c.label;
    // A refused add must leave the rows exactly as typed, so the user can correct them and try
    // again.
    EXPECT_EQ(cell->borrow()->paste->rows, c.rows) << "rows, ticks and cells stay: " << c.label;
  }
}

TEST_F(TimetablePasteTest,
       TwoIdenticalRowsAddOneMeetingAndAPlannerWithClassesIsNotAskedForItsTerm) {
  // Art meets on Friday from 10:00 to 11:00, in minutes after midnight. Having one class already
  // is what makes the add end with no sheet instead of the term prompt.
  seed({planner_fixture::course("art", "Art", {4}, 600, 660)}, {});
  open_with({row("Chem", "Tue", "9 am", "10 am", "Ng", "3"),
             row("Chem", "Tue", "9 am", "10 am", "Ng", "3")});
  add();
  const auto saved = stored();
  // Two classes means the seeded Art plus a single Chem: the repeated row added neither a second
  // class nor an additional meeting.
  ASSERT_EQ(saved.classes.size(), 2u);
  for (const auto& c : saved.classes) EXPECT_TRUE(c.additional_meetings.empty()) << c.name;
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
}

TEST_F(TimetablePasteTest, AFailedSaveKeepsTheSheetWithItsMessage) {
  // The rows themselves are valid, so the add gets as far as saving and fails there.
  testing::refuse_writes(cell->borrow()->store.path(), "classes");
  open_with({row("Chem", "Tue", "9 am", "10 am")});
  add();
  EXPECT_TRUE(record().message.startsWith("Couldn't save on this device, so nothing was added: "))
      << record().message.toStdString();
  ASSERT_TRUE(cell->borrow()->paste.has_value());
  EXPECT_EQ(cell->borrow()->paste->rows.size(), 1u);
  EXPECT_TRUE(cell->borrow()->paste->rows[0].include);
  EXPECT_EQ(cell->borrow()->sheet, SheetId::TimetableImportSheet);
  EXPECT_TRUE(stored().classes.empty());
}

// Each key in a cell is shown back as the row holds it, so a later change of the row to the text
// shown before the typing reaches the cell.
TEST_F(TimetablePasteTest, ACellEditIsShownBackAtEachKey) {
  open_with({row("Chem", "Tue", "9 am", "10 am")});
  auto state = cell->borrow_mut();
  refresh_timetable_review(*window, *state);
  // Fetches the record anew at each call, so every check sees what the latest edit published.
  const auto shown_days = [&] { return record().rows->row<TimetableRowEntry>(0).days; };

  edit_paste_cell(*window, *state, 0, 1, "Tu");  // still readable
  EXPECT_EQ(shown_days(), "Tu");
  EXPECT_TRUE(record().can_add);
  edit_paste_cell(*window, *state, 0, 1, "Blursday");  // turns unreadable
  EXPECT_EQ(shown_days(), "Blursday");
  EXPECT_EQ(record().message, "A ticked row can't be read yet. Fix it, or untick it.");
  EXPECT_FALSE(record().can_add);
  edit_paste_cell(*window, *state, 0, 1, "Blursdayy");  // still broken
  EXPECT_EQ(shown_days(), "Blursdayy");
  // Unticking clears the message although the cell is still unreadable, because only ticked rows
  // can block the add.
  toggle_paste_row(*window, *state, 0);
  EXPECT_EQ(record().message, "");
  EXPECT_EQ(record().included_count, 0);

  // Indexes outside the rows or the seven columns change nothing.
  for (const auto& [r, c] : {std::pair{-1, 0}, {0, -1}, {0, 7}, {1, 0}}) {
    edit_paste_cell(*window, *state, r, c, "x");
  }
  toggle_paste_row(*window, *state, 5);
  EXPECT_EQ(state->paste->rows[0].course, "Chem");
  EXPECT_EQ(state->paste->rows[0].days, "Blursdayy");
  EXPECT_FALSE(state->paste->rows[0].include);
}

TEST_F(TimetablePasteTest, HandlersDoNothingWhileTheSheetIsClosed) {
  auto state = cell->borrow_mut();
  use_example_table(*window, *state);
  review_paste(*window, *state);
  set_paste_text(*state, "text");
  toggle_paste_row(*window, *state, 0);
  add_pasted_classes(*window, *state);
  EXPECT_FALSE(state->paste.has_value());
  // The row model is null until the sheet is first opened, so code that reads record().rows needs
  // an opened sheet.
  EXPECT_EQ(record().rows, nullptr);
}

TEST_F(TimetablePasteTest, OpeningStartsAfreshWhateverTheLastPasteHeld) {
  auto state = cell->borrow_mut();
  // Leaves rows, text, a message and grouping turned off behind, so each default checked below
  // differs from what the last paste held.
  demo_paste_fix(*window, *state);
  toggle_paste_grouping(*window, *state);
  ASSERT_TRUE(record().reviewing);
  open_timetable_paste(*window, *state);
  const TimetablePasteState fresh = record();
  EXPECT_EQ(fresh.rows->rowCount(), 0);
  EXPECT_EQ(fresh.message, "");
  EXPECT_EQ(fresh.text, "");
  EXPECT_EQ(fresh.included_count, 0);
  EXPECT_FALSE(fresh.can_add);
  EXPECT_TRUE(fresh.group_by_course);
  EXPECT_FALSE(fresh.reviewing);
}

TEST_F(TimetablePasteTest, TheDemoReviewHasAnUnreadableTickedRowThatBlocksTheAdd) {
  auto state = cell->borrow_mut();
  demo_paste_fix(*window, *state);
  ASSERT_EQ(record().rows->rowCount(), 3);
  const auto chem = record().rows->row<TimetableRowEntry>(2);
  EXPECT_EQ(chem.course, "Chemistry");
  EXPECT_EQ(chem.days, "Mon/maybe");
  EXPECT_EQ(chem.problem,
            "Use days such as Mon/Wed, Tue/Thu, Sat or Sun. Expand ambiguous day abbreviations.");
  EXPECT_TRUE(chem.included);
  EXPECT_EQ(record().included_count, 3);
  EXPECT_FALSE(record().can_add);
  EXPECT_EQ(record().message, "A ticked row can't be read yet. Fix it, or untick it.");

  // Unticking is enough to allow the add; the unreadable days stay in the row.
  toggle_paste_row(*window, *state, 2);
  EXPECT_TRUE(record().can_add);
  EXPECT_EQ(record().message, "");
}

TEST_F(TimetablePasteTest, ReviewRowsStartUntickedWhenTheMeetingIsAlreadyThere) {
  seed({planner_fixture::course("bio", "Biology", {0, 2}, 540, 600)}, {});
  auto state = cell->borrow_mut();
  // Set on the loaded planner only; nothing here saves it.
  state->planner.classes[0].room = "science 204";
  open_timetable_paste(*window, *state);
  set_paste_text(*state,
                 std::string(kExampleTimetable) + "\nBiology\tThu\t2:00 PM\t4:00 PM\tLab 3");
  review_paste(*window, *state);
  ASSERT_EQ(record().rows->rowCount(), 3);
  struct Expect {
    bool included;
    bool already_exists;
  };
  // The first row matches the seeded class. The appended third row starts unticked without being
  // marked as existing, so an unticked row must not be taken to mean that the planner already has
  // it.
  const Expect expected[] = {{false, true}, {true, false}, {false, false}};
  for (int i = 0; i < 3; ++i) {
    const auto entry = record().rows->row<TimetableRowEntry>(i);
    EXPECT_EQ(entry.included, expected[i].included) << "row " << i;
    EXPECT_EQ(entry.already_exists, expected[i].already_exists) << "row " << i;
  }
}

TEST_F(TimetablePasteTest, AFailedReadKeepsThePasteStepWithTheReadersSentence) {
  // In order: no text, headers alone, a table without a Days column, and a text one character past
  // the limit.
  const std::pair<std::string, const char*> cases[] = {
      {"", "Paste a timetable first."},
      {"Course\tDays\tStart\tEnd", "The table has headers but no classes."},
      {"Course,Start,End\nArt,9,10",
       "Include Course, Days, Start and End columns. You can copy the example below."},
      {std::string(100001, 'a'), "Paste up to 100,000 characters at a time."},
  };
  for (const auto& [text, message] : cases) {
    SetUp();
    // The borrow ends with each pass, before the next SetUp builds the fixture again.
    auto state = cell->borrow_mut();
    open_timetable_paste(*window, *state);
    set_paste_text(*state, text);
    review_paste(*window, *state);
    EXPECT_EQ(record().message.toStdString(), message);
    EXPECT_FALSE(record().reviewing) << message;
    // Comparing sizes works because the texts are plain ASCII, one QString unit per byte. Even the
    // text that is too long is kept.
    EXPECT_EQ(record().text.size(), static_cast<qsizetype>(text.size())) << message;
    // The example clears the stored sentence.
    use_example_table(*window, *state);
    EXPECT_EQ(record().message, "") << message;
  }
}

TEST_F(TimetablePasteTest, TypingThePasteStoresTheTextWithoutRedrawing) {
  auto state = cell->borrow_mut();
  open_timetable_paste(*window, *state);
  TimetablePasteActions& actions = *window->timetable_paste_actions();
  int redraws = 0;
  // Connected after opening, so only changes caused by typing are counted.
  QObject::connect(&actions, &TimetablePasteActions::stateChanged, [&] { ++redraws; });
  set_paste_text(*state, "Art\tMon\t9:00\t10:00");
  EXPECT_EQ(redraws, 0);
  // The published text is still the one from opening; the typed text is in state->paste and
  // reaches the window with the review.
  EXPECT_EQ(record().text, "");
  review_paste(*window, *state);
  EXPECT_EQ(record().text, "Art\tMon\t9:00\t10:00");
  // The pasted line has no header row, so its cells were taken by position, with the course first.
  EXPECT_EQ(record().rows->row<TimetableRowEntry>(0).course, "Art");
}

// The review keeps one model and tells the list only about the rows that changed, so a cell
// being edited keeps its caret; a rebuild that changes nothing tells no one.
TEST_F(TimetablePasteTest, RebuildsChangeRowsInPlaceAndOnlyWhenSomethingChanged) {
  auto state = cell->borrow_mut();
  demo_paste_fix(*window, *state);
  TimetablePasteActions& actions = *window->timetable_paste_actions();
  // The counters below listen to this one object. Comparing the pointer later shows that they were
  // not left listening to a model no longer in use.
  RowModel* const model = record().rows;
  int redraws = 0;
  std::vector<int> changed;
  int inserted = 0;
  int removed = 0;
  int reset = 0;
  QObject::connect(&actions, &TimetablePasteActions::stateChanged, [&] { ++redraws; });
  QObject::connect(
      model, &QAbstractItemModel::dataChanged,
      [&](const QModelIndex& from, const QModelIndex&) { changed.push_back(from.row()); });
  QObject::connect(model, &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
  QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                   [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++reset; });

  // Row 7 is outside the three demo rows, so neither this toggle nor the plain refresh may notify
  // anyone.
  toggle_paste_row(*window, *state, 7);
  refresh_timetable_review(*window, *state);
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(changed.empty());

  toggle_paste_row(*window, *state, 1);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(changed, std::vector<int>{1});
  EXPECT_EQ(record().rows, model);

  // Going back empties the model by removing its rows, and the next review inserts them again from
  // the kept text. A model reset would also show the right rows, but the list would lose its
  // place.
  back_to_paste(*window, *state);
  EXPECT_EQ(removed, 3);
  review_paste(*window, *state);
  EXPECT_EQ(inserted, 3);
  EXPECT_EQ(reset, 0);
  EXPECT_EQ(record().rows, model);
}

TEST_F(TimetablePasteTest, CallbacksRaisedOffTheUiThreadAreDropped) {
  wire_classes(*window, cell);
  TimetablePasteActions& actions = *window->timetable_paste_actions();
  // Joining before the checks means the call has finished on the other thread; the closed sheet
  // then shows that it was dropped. The same call on this thread opens the sheet.
  std::thread([&] { actions.open(); }).join();
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
  EXPECT_FALSE(cell->borrow()->paste.has_value());
  actions.open();
  EXPECT_EQ(cell->borrow()->sheet, SheetId::TimetableImportSheet);
  actions.useExample();
  actions.review();
  // Row 0 of the example's two Biology rows is unticked and then renamed. Editing does not tick it
  // again, so only row 1 is saved and the stored class is Biology, not Botany.
  actions.rowToggled(0);
  EXPECT_EQ(record().included_count, 1);
  actions.cellEdited(0, 0, "Botany");
  EXPECT_EQ(cell->borrow()->paste->rows[0].course, "Botany");
  actions.addSelected();
  EXPECT_EQ(stored().classes.size(), 1u);
  EXPECT_EQ(stored().classes[0].name, "Biology");
}

}  // namespace timetable_paste_test
}  // namespace quillmark::app
