/*
 * Exercises the extra cards and editors of the Today page: the class that just ended, the grade
 * follow-up, the check-in, the quotes editor and exam study planning. Tests seed the planner,
 * publish a panel with refresh() or through a handler, press a button through the wired callbacks
 * and then read the panel, the state or the store. A recurring rule is that a button acts on the
 * id the panel last showed, and only if that item still qualifies in the loaded planner. Many
 * tests therefore change the planner between the refresh and the press.
 */
#include "app/features/today/today_extras_actions_handlers.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/features/today/today_extras_actions.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/refuse_writes.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::app {
namespace today_extras_test {

using testing::AppFixture;
using testing::task;

// Instants are in milliseconds, so now - 6 * kDayMs is a time six days ago.
constexpr domain::Instant kDayMs = 86'400'000;

domain::ClassItem meeting_class(const char* id, const char* name, domain::Date day,
                                std::uint16_t start, std::uint16_t end) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  // The weekday is taken from the date, so the class meets on that very day whenever the test
  // runs. Start and end are minutes after midnight: 540 is 9:00.
  c.days = {domain::weekday_index(day)};
  c.start = start;
  c.end = end;
  return c;
}

// A study block as the kept store holds it.
domain::Json stored_block(const char* id, const char* task_id, domain::Instant start,
                          const char* status) {
  return {{"id", id},
          {"assignmentId", task_id},
          {"startAtEpochMillis", start},
          {"expectedDurationMinutes", 30},
          {"status", status},
          {"source", "SUGGESTED"},
          {"estimateVersion", 1}};
}

// The completion time is kept as ISO text among the task's extra members. Both it and done are
// needed for a follow-up: tests below leave out one or the other and get no card.
domain::TaskItem finished(const char* id, const char* title, domain::Instant completed_at) {
  auto t = task(id, title);
  t.done = true;
  domain::extra_members(t)["completedAt"] = domain::iso_instant(completed_at);
  return t;
}

TEST(ClassJustEnded, CountsTheHalfHourAfterAMeetingWithinTheTerm) {
  const auto day = domain::make_date(2026, 9, 7);
  const auto before = domain::add_days(day, -1);
  const auto after = domain::add_days(day, 1);
  // Same day and times as Biology, so only the archived flag can keep it from being found.
  auto archived = meeting_class("arch", "Archived", day, 540, 600);
  archived.archived = true;
  struct Case {
    std::vector<domain::ClassItem> classes;
    int minute;
    std::optional<domain::Date> start;
    std::optional<domain::Date> end;
    const char* expected;  // id, or null for none
  };
  const domain::ClassItem bio = meeting_class("bio", "Biology", day, 540, 600);
  const domain::ClassItem chem = meeting_class("chem", "Chemistry", day, 560, 615);
  const domain::ClassItem art = meeting_class("art", "Art", day, 540, 600);
  // A meeting ending at 600 counts from minute 600 to 630, both included. When two have ended, the
  // later end wins: at 620 both Biology (600) and Chemistry (615) are within the half hour, and
  // Chemistry is chosen. A term that starts tomorrow or ended yesterday hides the class.
  const Case cases[] = {
      {{bio}, 599, {}, {}, nullptr},
      {{bio}, 600, {}, {}, "bio"},
      {{bio}, 630, {}, {}, "bio"},
      {{bio}, 631, {}, {}, nullptr},
      {{bio, chem}, 620, {}, {}, "chem"},
      {{bio, art}, 610, {}, {}, "art"},  // equal ends: the later in class order
      {{bio}, 610, after, {}, nullptr},
      {{bio}, 610, {}, before, nullptr},
      {{bio}, 610, after, before, "bio"},  // an end before the start: the dates are ignored
      {{archived}, 610, {}, {}, nullptr},
  };
  for (const auto& c : cases) {
    // The minute becomes a time of day on the meeting's date, so 610 is 10:10.
    const domain::LocalDateTime now{day, std::chrono::minutes(c.minute)};
    const domain::ClassItem* found = class_just_ended(c.classes, c.start, c.end, now);
    if (c.expected == nullptr) {
      EXPECT_EQ(found, nullptr) << c.minute;
    } else {
      ASSERT_NE(found, nullptr) << c.minute;
      EXPECT_EQ(found->id, c.expected) << c.minute;
    }
  }
}

// The wired callbacks borrow the cell themselves, so tests keep their own mutable borrows in small
// blocks that end before a button is pressed.
class TodayExtras : public AppFixture {
 protected:
  void SetUp() override {
    // The base class runs first because the wiring uses its window and cell.
    AppFixture::SetUp();
    wire_all_features(*window, cell);
  }
  TodayExtrasActions& actions() { return *window->today_extras_actions(); }
  // Shows the planner as it was at the last rebuild of the panel, not as it is now.
  const TodayExtrasPanel& panel() { return actions().get_today_extras_panel(); }
  void refresh() { today_extras::refresh_models(*window, *cell->borrow()); }
  // Writes rows behind the loaded planner and loads them, as a sync would.
  void sync_in(const domain::ClassItem& c) {
    // The panel is not rebuilt here, so it goes on showing the old card. That gap is what the
    // tests of stale presses rely on.
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.classes().save(c, 2).has_value());
    state->planner = *state->store.load_all();
  }
  void sync_delete(const char* class_id) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.classes().soft_delete(class_id, 3).has_value());
    state->planner = *state->store.load_all();
  }
  void sync_in(const domain::TaskItem& t) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().save(t, 2).has_value());
    state->planner = *state->store.load_all();
  }
  // Reads the stored tasks, not the loaded ones. An id that is not stored also gives false.
  bool skipped(const char* id) {
    for (const auto& t : stored().tasks) {
      if (t.id == id) return domain::instant_ms(t, "gradeFollowUpSkippedAt").has_value();
    }
    return false;
  }
};

TEST_F(TodayExtras, SkippingActsOnTheFollowUpShownNotOneChosenSince) {
  const domain::Instant now = clock_now();
  seed({}, {finished("shown", "Essay", now - 6 * kDayMs)});
  refresh();
  ASSERT_EQ(panel().follow_up_task_id, "shown");
  EXPECT_EQ(panel().follow_up_detail, "Inbox · finished 6 days ago");

  // A task completed earlier arrives before the press; the card still shows the first one.
  sync_in(finished("arrived", "Lab", now - 8 * kDayMs));
  // A choice made at the press would pick the Lab, finished 8 days ago against 6, since the oldest
  // completion comes first. The handler uses the id on the card instead.
  actions().invoke_skip_follow_up();
  EXPECT_TRUE(skipped("shown"));
  EXPECT_FALSE(skipped("arrived"));
  // No refresh() was called: the skip rebuilt the panel itself and moved on to the next follow-up.
  EXPECT_EQ(panel().follow_up_task_id, "arrived");
}

// The extras builder keeps each task's completion time from one rebuild to the next: a reload
// that changes one, or reopens a task, moves the card with it.
TEST_F(TodayExtras, TheCardFollowsCompletionTimesThroughReloads) {
  const domain::Instant now = clock_now();
  // Done but without a completion time, so it gets no card until it is given one at the end.
  auto untimed = task("c", "Quiz");
  untimed.done = true;
  seed({}, {finished("a", "Essay", now - 6 * kDayMs), finished("b", "Lab", now - 7 * kDayMs),
            untimed});
  const auto store_and_rebuild = [&](const domain::TaskItem& t) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().save(t, 5).has_value());
    // The task was written to the store only, so after_change has to bring it into the planner as
    // well as rebuild the card.
    after_change(*window, *state, Changed::Tasks);
  };
  {
    auto state = cell->borrow_mut();
    after_change(*window, *state, Changed::Tasks);
  }
  // The Lab was finished 7 days ago and the Essay 6, so the Lab comes first.
  EXPECT_EQ(panel().follow_up_task_id, "b");
  store_and_rebuild(finished("b", "Lab", now - 3 * kDayMs));  // its follow-up not open yet
  EXPECT_EQ(panel().follow_up_task_id, "a");
  auto reopened = finished("a", "Essay", now - 6 * kDayMs);
  // The old completion time stays on the task, so the card has to look at done too and not at the
  // time alone.
  reopened.done = false;
  store_and_rebuild(reopened);
  // Nothing qualifies now: the Essay is open again, the Lab was finished only 3 days ago and the
  // Quiz has no time.
  EXPECT_EQ(panel().follow_up_task_id, "");
  store_and_rebuild(finished("b", "Lab", now - 9 * kDayMs));
  EXPECT_EQ(panel().follow_up_task_id, "b");
  EXPECT_EQ(panel().follow_up_detail, "Inbox · finished 9 days ago");
  // Finished without a time, then given one by a sync.
  store_and_rebuild(finished("c", "Quiz", now - 10 * kDayMs));
  // Ten days beats the Lab's nine, so a time remembered as missing must not outlive the reload.
  EXPECT_EQ(panel().follow_up_task_id, "c");
}

TEST_F(TodayExtras, SkippingWithNoCardOrAClosedFollowUpChangesNothing) {
  const domain::Instant now = clock_now();
  seed({}, {finished("t1", "Essay", now - 6 * kDayMs)});
  // No card was shown yet: nothing to act on.
  actions().invoke_skip_follow_up();
  // The task would qualify, but the panel was never built and so holds no id to act on.
  EXPECT_FALSE(skipped("t1"));

  refresh();
  ASSERT_EQ(panel().follow_up_task_id, "t1");
  // The task was reopened on another device before the press.
  auto reopened = finished("t1", "Essay", now - 6 * kDayMs);
  reopened.done = false;
  sync_in(reopened);
  // The card still shows t1. The handler finds it in the loaded planner, sees that it is no longer
  // done and writes nothing.
  actions().invoke_skip_follow_up();
  EXPECT_FALSE(skipped("t1"));
}

TEST_F(TodayExtras, NoImGoodNamesTheNextClassOfTodayOrEndsTheDay) {
  const domain::LocalDateTime now = clock_local();
  // A class that starts at midnight cannot lie ahead, so there is no next class to name.
  seed({meeting_class("early", "Early", now.date, 0, 30)}, {});
  actions().invoke_show_next_class();
  EXPECT_EQ(panel().check_in_mode, "off");
  EXPECT_EQ(panel().check_in_title, "Nice, nothing to log");
  EXPECT_EQ(panel().check_in_body, "That's you done. Have a great rest of your day.");

  // 1438 is 23 * 60 + 58, which the panel shows as 11:58 PM.
  seed({meeting_class("late", "Late Seminar", now.date, 1438, 1439)}, {});
  actions().invoke_show_next_class();
  EXPECT_EQ(panel().check_in_body, "Enjoy Late Seminar at 11:58 PM.");
}

TEST_F(TodayExtras, TheCheckInOpensWithoutAClassAndClosesWithTheSheet) {
  actions().invoke_open_check_in();
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassCheckInSheet));
  EXPECT_EQ(panel().check_in_mode, "none");
  EXPECT_EQ(panel().check_in_title, "No class just ended");
  window->invoke_close_sheet();
  // Closing the sheet must also reset the check-in, or its old answer state would outlive the
  // sheet.
  EXPECT_TRUE(std::holds_alternative<CheckInClosed>(cell->borrow()->check_in));
  EXPECT_EQ(window->get_sheet(), 0);
}

TEST_F(TodayExtras, QuotesAreEditedSavedAndCancelled) {
  seed({}, {});
  {
    auto state = cell->borrow_mut();
    auto profile = state->planner.profile;
    // The user's own quotes are a JSON array in the profile's extra members; the editor shows them
    // one per line.
    profile.extra["quotes"] = domain::Json::array({"Keep going", "One more page"});
    ASSERT_TRUE(state->store.profile().save(profile, 1).has_value());
    state->planner = *state->store.load_all();
  }
  actions().invoke_edit_quotes();
  EXPECT_TRUE(panel().editing_quotes);
  EXPECT_EQ(panel().quotes_draft, "Keep going\nOne more page");

  actions().invoke_quotes_text_edited("Never saved");
  actions().invoke_cancel_quotes_edit();
  EXPECT_FALSE(panel().editing_quotes);
  EXPECT_EQ(stored().profile.extra["quotes"], domain::Json::array({"Keep going", "One more page"}));
  // Typing after the editor closed does not reopen it.
  actions().invoke_quotes_text_edited("stray");
  // An empty optional means that the editor is closed, so a late text event must not create a
  // draft.
  EXPECT_FALSE(cell->borrow()->quotes_draft);

  struct Case {
    const char* typed;
    domain::Json stored;
    bool own;
  };
  // Saving trims each line and drops blank ones, so the first text leaves one quote. An empty text
  // stores an empty array, which counts as having no quotes of one's own.
  for (const Case& c : {Case{"\n  Small steps \n\n", domain::Json::array({"Small steps"}), true},
                        Case{"", domain::Json::array(), false}}) {
    actions().invoke_edit_quotes();
    actions().invoke_quotes_text_edited(c.typed);
    actions().invoke_save_quotes();
    EXPECT_EQ(stored().profile.extra["quotes"], c.stored) << c.typed;
    EXPECT_FALSE(panel().editing_quotes) << c.typed;
    EXPECT_EQ(panel().has_own_quotes, c.own) << c.typed;
  }
  // Saving with the editor closed stores nothing.
  actions().invoke_save_quotes();
  EXPECT_EQ(stored().profile.extra["quotes"], domain::Json::array());
}

TEST_F(TodayExtras, PlanningAnExamWithPendingBlocksPlansNothingAndSaysSo) {
  auto exam = task("ex", "Midterm", domain::TaskKind::Exam);
  exam.due = domain::add_days(clock_today(), 3);
  seed({}, {exam});
  // A pending block for this exam tomorrow, which is enough for the exam to count as planned.
  const domain::Json block = stored_block("b1", "ex", clock_now() + kDayMs, "PENDING");
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.kept().save(kStudyBlocksKey, domain::Json::array({block}), 1));
  }
  actions().invoke_plan_study_for("ex");
  // The exam's id is kept as the one without a gap, and the hint is made from it. The block count
  // of 1 shows that nothing was added.
  EXPECT_EQ(cell->borrow()->no_gap_task_id, "ex");
  EXPECT_EQ(load_study_blocks(*cell->borrow()).size(), 1U);
  EXPECT_TRUE(panel().exam_study_planned);
  EXPECT_EQ(panel().plan_hint,
            "There's no gap between your classes before Midterm. Open it to pick study time "
            "yourself.");
}

TEST_F(TodayExtras, PlanningAnExamAppendsTheSuggestedBlocksAndClearsTheHint) {
  auto exam = task("ex", "Midterm", domain::TaskKind::Exam);
  exam.due = domain::add_days(clock_today(), 3);
  seed({}, {exam});
  // Another task's block, finished already: it stays first and as it was.
  const domain::Json other = stored_block("b9", "essay", clock_now() - kDayMs, "COMPLETED");
  std::optional<domain::study_scheduler::StudyPlanSuggestion> suggested;
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.kept().save(kStudyBlocksKey, domain::Json::array({other}), 1));
    // Left as if an earlier attempt had found no gap, so the test can see a successful plan clear
    // it.
    state->no_gap_task_id = "ex";
    // Taken before the press, because once the blocks are saved the exam has pending ones and no
    // more would be planned.
    suggested = suggest_study_plan(*state, "ex");
  }
  ASSERT_TRUE(suggested.has_value());
  ASSERT_FALSE(suggested->blocks.empty());
  actions().invoke_plan_study_for("ex");
  const auto blocks = load_study_blocks(*cell->borrow());
  ASSERT_EQ(blocks.size(), suggested->blocks.size() + 1);
  EXPECT_EQ(blocks.front().id, "b9");
  // The comparison skips the first block, the other task's, and expects the suggested ones after
  // it in the same order.
  EXPECT_TRUE(std::equal(suggested->blocks.begin(), suggested->blocks.end(), blocks.begin() + 1));
  EXPECT_EQ(cell->borrow()->no_gap_task_id, std::nullopt);
  EXPECT_TRUE(panel().exam_study_planned);
  EXPECT_EQ(panel().plan_hint, "");
}

TEST_F(TodayExtras, RefreshingWithNothingChangedNotifiesNothing) {
  seed({}, {finished("t1", "Essay", clock_now() - 6 * kDayMs)});
  refresh();
  int changes = 0;
  // Connected after the first refresh, which does change the panel, so only the second is counted.
  QObject::connect(&actions(), &TodayExtrasActions::todayExtrasPanelChanged, [&] { ++changes; });
  refresh();
  EXPECT_EQ(changes, 0);
}

TEST_F(TodayExtras, EnteringTheGradeFillsTheFormFromTheTaskShown) {
  const domain::Instant now = clock_now();
  domain::ClassItem bio;
  bio.id = "bio";
  bio.name = "Biology";
  struct Case {
    domain::TaskKind kind;
    const char* class_id;
    domain::GradeKind expected_kind;
  };
  // The exam has no class and so also covers the Inbox case.
  const Case cases[] = {
      {domain::TaskKind::Assignment, "bio", domain::GradeKind::Assignment},
      {domain::TaskKind::Quiz, "bio", domain::GradeKind::Quiz},
      {domain::TaskKind::Exam, "", domain::GradeKind::Exam},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // Each case's task was completed before the last one's, so its card is the one shown.
    const std::string id = "t" + std::to_string(n);
    // The id was made before n goes up, so t0 was finished 6 days and 1 minute ago, t1 one minute
    // before that and t2 another minute earlier.
    auto t = finished(id.c_str(), "Cell lab", now - 6 * kDayMs - 60'000 * ++n);
    t.kind = c.kind;
    t.class_id = c.class_id;
    seed({bio}, {t});
    refresh();
    ASSERT_EQ(panel().follow_up_task_id, QString::fromStdString(id));
    actions().invoke_log_follow_up_grade();
    // This borrow lasts until the end of the pass and is released before the next seed.
    const auto state = cell->borrow();
    EXPECT_EQ(state->sheet, SheetId::AddGradeSheet);
    EXPECT_EQ(state->grade_form.linked_task_id, id);
    EXPECT_EQ(state->grade_form.draft.title, "Cell lab");
    EXPECT_EQ(state->grade_form.draft.kind, c.expected_kind);
    // An Inbox task prefers no class: with no grade yet, none is chosen for it.
    EXPECT_EQ(state->grade_form.draft.class_id, c.class_id);
    EXPECT_EQ(window->get_grade_form().title, QStringLiteral("Cell lab"));
  }
}

TEST_F(TodayExtras, EnteringTheGradeActsOnTheTaskShownOrOnNothing) {
  const domain::Instant now = clock_now();
  // No card shown yet: nothing opens.
  seed({}, {finished("shown", "Essay", now - 6 * kDayMs)});
  // The Essay qualifies, but without a refresh the panel has no id, so no form opens.
  actions().invoke_log_follow_up_grade();
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);

  refresh();
  ASSERT_EQ(panel().follow_up_task_id, "shown");
  // A task completed earlier arrives before the press; the form is for the one on the card.
  sync_in(finished("arrived", "Lab", now - 8 * kDayMs));
  actions().invoke_log_follow_up_grade();
  EXPECT_EQ(cell->borrow()->grade_form.linked_task_id, "shown");
  EXPECT_EQ(cell->borrow()->grade_form.draft.title, "Essay");

  // The shown task was graded elsewhere before the press: its follow-up is closed.
  {
    auto state = cell->borrow_mut();
    // The sheet and form are cleared by hand, so the checks at the end can only be about the next
    // press.
    state->sheet = SheetId::None;
    state->grade_form = {};
  }
  refresh();
  ASSERT_EQ(panel().follow_up_task_id, "arrived");
  domain::GradeItem grade;
  grade.id = "g";
  grade.title = "Lab";
  grade.score = 1;
  grade.max = 1;
  grade.weight = 1;
  grade.date = "2026-01-01";
  // This link to the task is what closes its follow-up.
  grade.task_id = "arrived";
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.grades().save(grade, 3).has_value());
    state->planner = *state->store.load_all();
  }
  // The card still shows the Lab. As it now has a grade, the press opens nothing and does not fall
  // back to the Essay, which is still waiting.
  actions().invoke_log_follow_up_grade();
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
  EXPECT_FALSE(cell->borrow()->grade_form.linked_task_id.has_value());
}

TEST_F(TodayExtras, TheAfterClassButtonsActOnTheClassTheCardShowed) {
  const domain::LocalDateTime now = clock_local();
  const int minute = domain::minute_of_day(now.time);
  const auto at = [&](int m) { return static_cast<std::uint16_t>(m); };
  // Runs for half an hour and ended five minutes ago, well within the half hour in which the card
  // is shown.
  seed({meeting_class("bio", "Biology", now.date, at(minute - 35), at(minute - 5))}, {});
  refresh();
  ASSERT_EQ(panel().just_ended_class, "Biology");
  ASSERT_EQ(panel().just_ended_class_id, "bio");

  // Another class that ended later arrives before the press: the card still shows Biology.
  sync_in(meeting_class("chem", "Chemistry", now.date, at(minute - 31), at(minute - 1)));
  // Chemistry ended one minute ago and would win a new choice, so asking about Biology proves that
  // the shown id is used.
  actions().invoke_open_after_class();
  const auto* asking = std::get_if<CheckInAsking>(&cell->borrow()->check_in);
  ASSERT_NE(asking, nullptr);
  EXPECT_EQ(asking->class_id, "bio");
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassCheckInSheet));

  window->invoke_close_sheet();
  refresh();
  ASSERT_EQ(panel().just_ended_class_id, "chem");
  // The panel still names Chemistry, while the loaded planner no longer has it.
  sync_delete("chem");
  // The class shown was deleted before the press: neither button acts on another class.
  actions().invoke_open_after_class();
  EXPECT_TRUE(std::holds_alternative<CheckInClosed>(cell->borrow()->check_in));
  EXPECT_EQ(window->get_sheet(), 0);

  refresh();
  // With Chemistry gone, the rebuilt card falls back to Biology, which ended within the half hour
  // and was not dismissed.
  ASSERT_EQ(panel().just_ended_class_id, "bio");
  sync_in(meeting_class("art", "Art", now.date, at(minute - 32), at(minute - 2)));
  // The dismissal is recorded for Biology, the class shown, although Art ended later. The rebuilt
  // panel then moves on to Art.
  actions().invoke_dismiss_after_class();
  EXPECT_EQ(cell->borrow()->dismissed_class_id, "bio");
  EXPECT_EQ(panel().just_ended_class_id, "art");
}

TEST_F(TodayExtras, AfterClassButtonsWithNoCardShownDoNothing) {
  seed({}, {});
  {
    auto state = cell->borrow_mut();
    // An id is put here beforehand so that a dismissal without a card would show up as overwriting
    // it with an empty one.
    state->dismissed_class_id = "kept";
  }
  actions().invoke_open_after_class();
  actions().invoke_dismiss_after_class();
  EXPECT_TRUE(std::holds_alternative<CheckInClosed>(cell->borrow()->check_in));
  EXPECT_EQ(window->get_sheet(), 0);
  EXPECT_EQ(cell->borrow()->dismissed_class_id, "kept");
}

TEST_F(TodayExtras, AFailedQuotesSaveKeepsTheEditorAndItsText) {
  seed({}, {});
  actions().invoke_edit_quotes();
  actions().invoke_quotes_text_edited("Keep going\nOne more page");
  // Writes are refused only once the draft is typed, so the failure comes from the save itself.
  testing::refuse_writes(cell->borrow()->store.path(), "profile");
  actions().invoke_save_quotes();
  EXPECT_TRUE(panel().editing_quotes);
  EXPECT_EQ(panel().quotes_draft, "Keep going\nOne more page");
  EXPECT_TRUE(panel().quotes_error.startsWith("Could not save your quotes: "))
      << panel().quotes_error.toStdString();

  // Cancelling closes the editor and forgets the error with the draft.
  actions().invoke_cancel_quotes_edit();
  EXPECT_FALSE(panel().editing_quotes);
  EXPECT_TRUE(panel().quotes_error.isEmpty());
  actions().invoke_edit_quotes();
  // Opening the editor again starts without the old error.
  EXPECT_TRUE(panel().quotes_error.isEmpty());
}

TEST_F(TodayExtras, OpeningClassNotesNeedsAClassThatStillExists) {
  auto gone = meeting_class("gone", "Gone", clock_today(), 540, 600);
  seed({meeting_class("bio", "Biology", clock_today(), 540, 600), gone}, {});
  // The three ids that must not open are a deleted class, one that never existed and an empty id.
  sync_delete("gone");
  struct Case {
    const char* id;
    bool opens;
  };
  for (const Case c :
       {Case{"gone", false}, Case{"missing", false}, Case{"", false}, Case{"bio", true}}) {
    {
      auto state = cell->borrow_mut();
      // Page and filter are reset before each press, so what is checked comes from this case
      // alone.
      state->page = PageId::Today;
      state->class_filter.clear();
    }
    actions().invoke_open_class_notebook(QString::fromUtf8(c.id));
    const auto state = cell->borrow();
    EXPECT_EQ(state->page == PageId::Notes, c.opens) << c.id;
    // The notes page opens filtered to the class; a refused press leaves the filter empty as well
    // as the page unchanged.
    EXPECT_EQ(state->class_filter, c.opens ? c.id : "") << c.id;
  }
}

}  // namespace today_extras_test
}  // namespace quillmark::app
