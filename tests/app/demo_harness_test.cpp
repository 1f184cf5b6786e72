/*
 * Puts the window into states named by QUILLMARK_ variables and checks what the window's getters
 * and the shared AppState then hold. The usual path is to seed the planner, turn on the snapshot
 * flag where state words need it, run the first half of the harness on a map of variables, and
 * read the result. The second half handles the settings section and the file import, and runs
 * after the first where a test uses both. Window and cell keep their state between calls within a
 * test, so tests that call the harness repeatedly reset whatever could let a later check pass by
 * accident.
 */
#include "app/demo/demo_harness.hpp"

#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app {
namespace demo_harness_test {

using testing::AppFixture;
using testing::note;

// The window, the cell, seed and stored come from AppFixture; the helpers here only shorten the
// calls.
class DemoHarness : public AppFixture {
 protected:
  // The fixed date gives the same sample tasks on each run. A test that needs tasks still ahead of
  // today seeds its own from clock_today().
  void with_sample() {
    seed(sample_classes("demo"), sample_tasks(domain::make_date(2024, 9, 4), "demo"));
  }
  // Can be called many times in one test. Each call builds a new Environment, so variables do not
  // carry over, but the effects of earlier calls on the window and the cell do.
  void first(std::map<std::string, std::string, std::less<>> vars) {
    apply_demo_first_half(*window, cell, Environment(std::move(vars)));
  }
  // Returns a copy, so no borrow of the cell is left open when the caller goes on to change it.
  PageId page() { return cell->borrow()->page; }
  SheetId sheet() { return cell->borrow()->sheet; }
};

TEST_F(DemoHarness, EverySheetWordOpensItsSheet) {
  with_sample();
  cell->borrow_mut()->snapshot = true;
  struct Case {
    const char* word;
    SheetId sheet;
  };
  // Several words share a sheet and differ in the state they open it in, which other tests check.
  // The last row shows that the words are case-sensitive: "Task" opens nothing, while "task" opens
  // the form.
  const Case cases[] = {
      {"task", SheetId::TaskFormSheet},
      {"class", SheetId::ClassFormSheet},
      {"grade", SheetId::AddGradeSheet},
      {"term", SheetId::TermDatesPrompt},
      {"tidy", SheetId::TidyNoteSheet},
      {"pings", SheetId::RecentPingsSheet},
      {"paste", SheetId::TimetableImportSheet},
      {"paste-first", SheetId::TimetableImportSheet},
      {"handout", SheetId::HandoutImportSheet},
      {"handout-first", SheetId::HandoutImportSheet},
      {"capture", SheetId::QuickAddSheet},
      {"edit-class", SheetId::ClassFormSheet},
      {"study-note", SheetId::StudyThisNoteSheet},
      {"post-class", SheetId::ClassCheckInSheet},
      {"task-detail", SheetId::TaskDetailSheet},
      {"task-detail-plain", SheetId::TaskDetailSheet},
      {"edit-task", SheetId::TaskFormSheet},
      {"class-detail", SheetId::ClassDetailSheet},
      {"quick-reminder", SheetId::QuickReminderSheet},
      {"quick-assignment", SheetId::QuickReminderSheet},
      {"study", SheetId::FocusSession},
      {"study-zen", SheetId::FocusSession},
      {"study-run", SheetId::FocusSession},
      {"Task", SheetId::None},
  };
  for (const auto& c : cases) {
    // Without this reset a word that does nothing would pass on the sheet left by the row before,
    // as "handout-first" would after "handout", and the last row could never see None.
    cell->borrow_mut()->sheet = SheetId::None;
    first({{"QUILLMARK_SHEET", c.word}});
    EXPECT_EQ(sheet(), c.sheet) << c.word;
  }
  EXPECT_EQ(page(), PageId::Week);  // class-detail opens the Week page under its sheet
}

TEST_F(DemoHarness, ClassSheetsOpenOnTheFirstClassInTheAskedState) {
  with_sample();
  cell->borrow_mut()->snapshot = true;
  // The plain auto return type makes this a copy of the name, so it stays valid after the borrow
  // ends.
  const auto first_class = [&] { return current_classes(cell->borrow()->planner).front()->name; };

  first({{"QUILLMARK_SHEET", "edit-class"}});
  EXPECT_EQ(window->get_class_form().name.toStdString(), first_class());
  EXPECT_TRUE(window->get_class_form().editing);

  // With 20 meetings in the form, it no longer offers to add another.
  first({{"QUILLMARK_SHEET", "class"}, {"QUILLMARK_STATE", "meetings-20"}});
  EXPECT_EQ(window->get_class_form().meetings->rowCount(), 20);
  EXPECT_FALSE(window->get_class_form().can_add_meeting);

  // Two state words work in one value, and the space after the comma is ignored. The refused save
  // leaves the form open with its message.
  first({{"QUILLMARK_SHEET", "class"}, {"QUILLMARK_STATE", "class-refused, fully-online"}});
  EXPECT_EQ(window->get_class_form().error, "Enter a class name.");
  EXPECT_TRUE(window->get_class_form().async_online);
  EXPECT_EQ(sheet(), SheetId::ClassFormSheet);

  first({{"QUILLMARK_SHEET", "class-detail"}, {"QUILLMARK_STATE", "online"}});
  EXPECT_EQ(sheet(), SheetId::ClassDetailSheet);
  EXPECT_EQ(window->get_class_detail().name.toStdString(), first_class());
  EXPECT_EQ(window->get_class_detail().link, "https://zoom.us/j/123456");
}

// The snapshot flag stays off here, so this sheet word does not depend on it. The assignment and
// the reminder use the same sheet, and only quick_is_reminder tells them apart.
TEST_F(DemoHarness, TheQuickReminderOpensFromANoteOfTheFirstClass) {
  with_sample();
  first({{"QUILLMARK_SHEET", "quick-assignment"}});
  EXPECT_EQ(sheet(), SheetId::QuickReminderSheet);
  const NoteTools tools = window->note_tools_actions()->get_note_tools();
  EXPECT_FALSE(tools.quick_is_reminder);
  EXPECT_EQ(tools.quick_label.toStdString(),
            current_classes(cell->borrow()->planner).front()->name);
}

TEST_F(DemoHarness, QuickAddTakesATypedLineAndCanShowARefusedAdd) {
  with_sample();
  cell->borrow_mut()->snapshot = true;
  // The panel keeps the whole typed line as its text, while the title loses the part read as the
  // due date: "lab report due friday" becomes "lab report".
  first({{"QUILLMARK_SHEET", "capture"}, {"QUILLMARK_TEXT", "lab report due friday"}});
  CapturePanel panel = window->capture_actions()->get_capture_panel();
  EXPECT_EQ(panel.text, "lab report due friday");
  EXPECT_EQ(panel.title, "lab report");
  EXPECT_TRUE(panel.error.isEmpty());

  // The refusal concerns the date, not the short title, and the sheet stays open to show it.
  first(
      {{"QUILLMARK_SHEET", "capture"}, {"QUILLMARK_TEXT", "lab"}, {"QUILLMARK_STATE", "refused"}});
  panel = window->capture_actions()->get_capture_panel();
  EXPECT_EQ(panel.error, "Enter the date like 2026-11-24, today or tomorrow, or clear it.");
  EXPECT_EQ(sheet(), SheetId::QuickAddSheet);

  // Without quick add open the line goes nowhere.
  cell->borrow_mut()->sheet = SheetId::None;
  // The calls above left a capture in the state. It has to be cleared, or the check below would
  // find the old one.
  cell->borrow_mut()->capture.reset();
  first({{"QUILLMARK_TEXT", "lab"}});
  EXPECT_FALSE(cell->borrow()->capture.has_value());
}

TEST_F(DemoHarness, TheTimetableSheetStartsWithTheGivenText) {
  with_sample();
  // Two lines of four cells separated by tabs, with no heading line, so both lines count as
  // classes.
  const std::string table = "Art\tMon\t9:00\t10:00\nMusic\tTue\t9:00\t10:00";
  // "paste-first" stops at the step where the text is entered; "paste" below goes on to the review
  // of the rows read from the same text.
  first({{"QUILLMARK_SHEET", "paste-first"}, {"QUILLMARK_TEXT", table}});
  auto paste = window->timetable_paste_actions()->get_state();
  EXPECT_FALSE(paste.reviewing);
  EXPECT_EQ(paste.text.toStdString(), table);

  first({{"QUILLMARK_SHEET", "paste"}, {"QUILLMARK_TEXT", table}});
  paste = window->timetable_paste_actions()->get_state();
  // A fatal check, because the lines after it read the rows of the review.
  ASSERT_TRUE(paste.reviewing);
  EXPECT_EQ(paste.rows->rowCount(), 2);
  EXPECT_EQ(paste.rows->row<TimetableRowEntry>(1).course, "Music");
}

// No sample is seeded, so there is no class or task for these words to open. The sheet needs no
// reset between words, since each of them must leave it at None.
TEST_F(DemoHarness, SheetsWithAMissingPreconditionDoNothing) {
  for (const char* word :
       {"edit-class", "task-detail", "task-detail-plain", "edit-task", "class-detail", "study"}) {
    first({{"QUILLMARK_SHEET", word}});
    EXPECT_EQ(sheet(), SheetId::None) << word;
  }
}

TEST_F(DemoHarness, AccountDemoAndStateWordsNeedSnapshotMode) {
  // The first call proves that these words do nothing while the flag is off; the second, after it
  // is set, proves that the flag is what lets them through.
  first({{"QUILLMARK_SHEET", "account-demo"}, {"QUILLMARK_STATE", "menu, options"}});
  EXPECT_FALSE(window->get_options_open());
  EXPECT_EQ(sheet(), SheetId::None);
  EXPECT_FALSE(cell->borrow()->sign_in->credential.has_value());

  cell->borrow_mut()->snapshot = true;
  // On the settings page, which shows the account.
  first({{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SHEET", "account-demo"},
         {"QUILLMARK_STATE", " menu ,options,bottom,Open"}});
  EXPECT_TRUE(window->get_options_open());
  EXPECT_TRUE(window->demo_flags()->get_scroll_to_end());
  EXPECT_FALSE(window->demo_flags()->get_open());  // "Open" is not a state word
  EXPECT_EQ(sheet(), SheetId::NewMenu);
  EXPECT_EQ(cell->borrow()->sign_in->credential->user_id, "user_demo");
  EXPECT_TRUE(window->get_sign_in_state().signed_in);
}

// The accessibility check runs the window live with the tests' QUILLMARK_NO_NOTICES: its tables
// start in states (the restore dialog, a class's meeting link) that the state words set.
TEST_F(DemoHarness, StateWordsAlsoApplyInTheTestsLiveRuns) {
  seed({}, {});
  cell->borrow_mut()->planner.profile.extra["quotes"] = domain::Json::array({"One", "Two"});
  // With neither the snapshot flag nor QUILLMARK_NO_NOTICES, the word is ignored. The second call
  // adds the variable alone, so the draft it finds can only be due to that.
  first({{"QUILLMARK_STATE", "quotes"}});
  EXPECT_FALSE(cell->borrow()->quotes_draft.has_value());
  first({{"QUILLMARK_NO_NOTICES", "1"}, {"QUILLMARK_STATE", "quotes"}});
  // The stored list becomes one text with a quote on each line.
  EXPECT_EQ(cell->borrow()->quotes_draft, "One\nTwo");
}

TEST_F(DemoHarness, AccountStateWordsReachEveryStateOfTheAccountCard) {
  cell->borrow_mut()->snapshot = true;
  // Start-up builds the settings records after these words, as the refresh here does.
  const auto shown_after = [this](std::map<std::string, std::string, std::less<>> vars) {
    // The words change the state first and the refresh then rebuilds the records from it. Reading
    // the sign-in state before the refresh would miss what the words changed.
    first(std::move(vars));
    refresh_settings_models(*window, *cell->borrow());
    return window->get_sign_in_state();
  };
  SignInState shown = shown_after({{"QUILLMARK_STATE", "sign-in-refused"}});
  EXPECT_TRUE(shown.sign_in_page_opened);
  EXPECT_FALSE(shown.signed_in);
  EXPECT_FALSE(shown.return_link.isEmpty());
  EXPECT_EQ(shown.sign_in_error.toStdString(),
            "That was from an earlier attempt. Press Sign in again.");

  // The account-demo sheet word goes along because it supplies the signed-in account that these
  // two states are shown on.
  shown = shown_after(
      {{"QUILLMARK_SHEET", "account-demo"}, {"QUILLMARK_STATE", "choosing-planner,device-only"}});
  EXPECT_TRUE(shown.signed_in);
  EXPECT_TRUE(shown.planner_choice_pending);
  EXPECT_TRUE(shown.planner_on_device);
}

TEST_F(DemoHarness, TheSampleNoteHoldsEveryKindOfBlock) {
  first({{"QUILLMARK_NOTE", "sample-read"}});
  std::set<QString> kinds;
  {
    // This borrow lives only as long as the block, so it is over before stored() is called below.
    const auto state = cell->borrow();
    // The body is read through the optional just below, so the test has to stop here if there is
    // no draft.
    ASSERT_TRUE(state->note_draft.has_value());
    EXPECT_TRUE(state->note_reading);
    for (const auto& block : render_note_blocks(state->note_draft->body, {})) {
      kinds.insert(block.kind);
    }
  }
  // The set ignores order and repeats, but equality also fails on an extra kind. A new kind of
  // block in the sample note therefore has to be added to this list.
  EXPECT_EQ(kinds, (std::set<QString>{"h1", "h2", "h3", "p", "blank", "quote", "code", "ul", "ol",
                                      "check", "table", "cols"}));
  // Stored, so the autosave and the checklist ticks work on it as on any note.
  EXPECT_FALSE(stored().notes.empty());
}

TEST_F(DemoHarness, UndoStateWordShowsTheToastEntry) {
  cell->borrow_mut()->snapshot = true;
  // Nothing is seeded or ticked off here: the state word itself supplies the pending undo and its
  // label.
  first({{"QUILLMARK_STATE", "undo"}});
  EXPECT_EQ(cell->borrow()->pending_undo->label, "Problem set 7 done");
}

TEST_F(DemoHarness, TaskListStateWordsSetTheViewChoices) {
  cell->borrow_mut()->snapshot = true;
  // Each word sets one choice: "filtered" picks the Exam kind, and "archived-hidden" turns
  // include_archived off. Spaces around the commas make no difference.
  first({{"QUILLMARK_STATE", "done, widgets,by-class,filtered,archived-hidden"}});
  const auto& choices = cell->borrow()->list_choices;
  EXPECT_EQ(choices.tab, domain::TaskTab::Done);
  EXPECT_TRUE(choices.widgets);
  EXPECT_TRUE(choices.by_class);
  EXPECT_EQ(choices.kind, domain::TaskKind::Exam);
  EXPECT_FALSE(choices.include_archived);
  // Shown only: the device's stored choice is left alone.
  EXPECT_FALSE(cell->borrow_mut()->store.device_settings().get("tasks.view")->has_value());
}

TEST_F(DemoHarness, TaskSheetStateWords) {
  // Due from today on, so the exam has steps of preparation ahead.
  seed(sample_classes("demo"), sample_tasks(clock_today(), "demo"));
  cell->borrow_mut()->snapshot = true;

  // "repeat" fills in both the rhythm and an end date, and "error" shows the message of a task
  // without a title.
  first({{"QUILLMARK_SHEET", "task"}, {"QUILLMARK_STATE", "repeat,error"}});
  EXPECT_EQ(sheet(), SheetId::TaskFormSheet);
  EXPECT_EQ(window->get_task_form().repeat, "weekly");
  EXPECT_FALSE(window->get_task_form().repeat_until_text.isEmpty());
  EXPECT_EQ(window->get_task_form().message, "Give it a title.");

  // The same word "error" gives a different message on this sheet, about the work day. "ladder"
  // puts the exam's preparation steps on the checklist.
  first({{"QUILLMARK_SHEET", "task-detail"}, {"QUILLMARK_STATE", "ladder, repeat, error"}});
  ASSERT_EQ(sheet(), SheetId::TaskDetailSheet);
  const auto& detail = window->task_detail_actions()->get_task_detail();
  EXPECT_TRUE(detail.prep_on_checklist);
  EXPECT_TRUE(detail.type_text.contains(QStringLiteral(", repeats weekly")))
      << detail.type_text.toStdString();
  EXPECT_EQ(detail.status_text,
            QStringLiteral("Enter the work day like 2026-11-24, today or tomorrow."));
}

TEST_F(DemoHarness, QuotesStateWordOpensTheEditorOnTheSavedQuotes) {
  seed({}, {});
  {
    // The inner block ends this mutable borrow before the harness is handed the same cell.
    auto state = cell->borrow_mut();
    state->planner.profile.extra["quotes"] = domain::Json::array({"One", "Two"});
    state->snapshot = true;
  }
  first({{"QUILLMARK_STATE", "quotes"}});
  EXPECT_EQ(cell->borrow()->quotes_draft, "One\nTwo");
}

TEST_F(DemoHarness, ScreenAndNote) {
  // The last argument orders the notes: "new" with 20 is the one opened below, although "old"
  // comes first in the list.
  seed({}, {}, {note("old", "Old", "", 10), note("new", "New", "", 20)});
  // Screen words, unlike sheet and state words, are matched without regard to case, and spaces
  // around them are dropped. "Planner" is another word for the Week page.
  first({{"QUILLMARK_SCREEN", " Planner "}});
  EXPECT_EQ(page(), PageId::Week);
  // A digit works as a screen word too. Its numbering is not that of the window's get_page, which
  // gives 4 for the Settings page in SecondHalfImportAndSection.
  first({{"QUILLMARK_SCREEN", "4"}});
  EXPECT_EQ(page(), PageId::About);
  first({{"QUILLMARK_NOTE", "edit"}});
  EXPECT_EQ(cell->borrow()->open_note_id, "new");
  EXPECT_FALSE(cell->borrow()->note_reading);
  first({{"QUILLMARK_NOTE", "read"}});
  EXPECT_TRUE(cell->borrow()->note_reading);
  // "none" closes the note that the earlier calls opened, which is why this step comes last.
  first({{"QUILLMARK_NOTE", "none"}});
  EXPECT_FALSE(cell->borrow()->open_note_id.has_value());
}

TEST_F(DemoHarness, NotesScreenInSnapshotModeOpensTheFirstNote) {
  seed({}, {}, {note("a", "A", "", 10)});
  cell->borrow_mut()->snapshot = true;
  // No QUILLMARK_NOTE is given, so the screen word alone opens the note, and opens it for editing.
  first({{"QUILLMARK_SCREEN", "notes"}});
  EXPECT_EQ(cell->borrow()->open_note_id, "a");
  EXPECT_FALSE(cell->borrow()->note_reading);
}

TEST_F(DemoHarness, SecondHalfImportAndSection) {
  // The second half also works without the first. The size "x700" lacks a width, and the other two
  // variables still take effect.
  apply_demo_second_half(*window, cell,
                         Environment({{"QUILLMARK_IMPORT", "/nonexistent/timetable.csv"},
                                      {"QUILLMARK_SECTION", "appearance"},
                                      {"QUILLMARK_SIZE", "x700"}}));
  EXPECT_EQ(window->get_page(), 4);
  // An import on its own leads to the "import" section, as the last test shows. A section that is
  // named as well wins over it.
  EXPECT_EQ(window->get_settings_section(), "appearance");
  // A prefix test: the system's reason must follow the fixed words, and anything may come after
  // it.
  EXPECT_EQ(window->get_sign_in_state().import_error.toStdString().rfind(
                "Could not read that file: No such file or directory", 0),
            0u);
}

// Settings reached by its words shows what the student finds there: the forms start from the
// stored profile (its term too), as when the side bar or a link on Today opens it.
TEST_F(DemoHarness, SettingsWordsOpenTheFormsOnTheStoredProfile) {
  domain::Profile profile;
  profile.username = "Sam Rivera";
  profile.term_start = domain::make_date(2026, 9, 1);
  profile.finals_date = domain::make_date(2026, 12, 7);
  profile.term_end = domain::make_date(2026, 12, 18);
  profile.extra["termName"] = "Fall 2026";
  {
    auto state = cell->borrow_mut();
    // The profile goes into the store and into the planner in memory, so both hold the same values
    // when the forms are filled.
    ASSERT_TRUE(state->store.profile().save(profile, 1).has_value());
    state->planner.profile = profile;
  }
  using Vars = std::map<std::string, std::string, std::less<>>;
  // The three ways in are screen with section, section alone and screen alone. The last one runs
  // after two that chose "semester", so it also shows that an earlier section is not kept.
  const Vars cases[] = {{{"QUILLMARK_SCREEN", "settings"}, {"QUILLMARK_SECTION", "semester"}},
                        {{"QUILLMARK_SECTION", "semester"}},
                        {{"QUILLMARK_SCREEN", "settings"}}};
  for (const Vars& vars : cases) {
    // Emptying the draft makes each case fill the forms itself; otherwise the second and third
    // would pass on what the first left behind.
    cell->borrow_mut()->settings.draft = {};
    first(vars);
    apply_demo_second_half(*window, cell, Environment(vars));
    const auto name = ::testing::PrintToString(vars);
    EXPECT_EQ(page(), PageId::Settings) << name;
    EXPECT_EQ(window->get_settings_section().toStdString(),
              vars.contains("QUILLMARK_SECTION") ? "semester" : "")
        << name;
    const auto shown = window->get_sign_in_state();
    EXPECT_EQ(shown.draft_username.toStdString(), "Sam Rivera") << name;
    EXPECT_EQ(shown.draft_term_name.toStdString(), "Fall 2026") << name;
    EXPECT_EQ(shown.draft_term_start.toStdString(), "2026-09-01") << name;
    EXPECT_EQ(shown.draft_finals.toStdString(), "2026-12-07") << name;
    EXPECT_EQ(shown.draft_term_end.toStdString(), "2026-12-18") << name;
  }
}

// A state word shows its state whichever screen or settings section goes with it: the page is
// reached first and the state after, so going to Settings neither closes the sheet a state opened
// (the restore question, the New menu) nor starts afresh what a state filled in (a notice).
TEST_F(DemoHarness, EveryStateWordShowsUnderEveryScreenAndSection) {
  using Vars = std::map<std::string, std::string, std::less<>>;
  // Pairs a state word with the check that its state is on show. The check gets the window and the
  // state as arguments because both are replaced for each start.
  struct State {
    const char* word;
    std::function<void(MainWindow&, const AppState&)> shows;
  };
  // Shared by the three restore rows, which differ only in the replace choice and the message.
  // Those rows hold it by reference, so it has to outlive the states array.
  const auto restore_question = [](MainWindow& w, const AppState& s, bool replace,
                                   const char* message) {
    EXPECT_EQ(s.sheet, SheetId::RestoreBackupDialog);
    const RestorePlan plan = w.get_restore_plan();
    EXPECT_EQ(plan.file_name.toStdString(), "quillmark-backup-2026-12-01.json");
    EXPECT_EQ(plan.replace, replace);
    EXPECT_EQ(plan.message.toStdString(), message);
  };
  const State states[] = {
      {"restore", [&](MainWindow& w, const AppState& s) { restore_question(w, s, false, ""); }},
      {"restore-replace",
       [&](MainWindow& w, const AppState& s) { restore_question(w, s, true, ""); }},
      {"restore-failed",
       [&](MainWindow& w, const AppState& s) {
         restore_question(w, s, false, "Nothing was changed: database is locked");
       }},
      {"restored",
       [](MainWindow& w, const AppState&) {
         EXPECT_EQ(w.get_sign_in_state().settings_notice.toStdString(), "Restored 3 items.");
         EXPECT_TRUE(w.profile_more_actions()->get_reminder_settings().restore_undoable);
       }},
      {"menu", [](MainWindow&, const AppState& s) { EXPECT_EQ(s.sheet, SheetId::NewMenu); }},
      {"quiet-error",
       [](MainWindow& w, const AppState&) {
         EXPECT_EQ(w.profile_more_actions()->get_reminder_settings().quiet_error.toStdString(),
                   "Use a time like 10:00 PM or 22:00.");
       }},
      {"quiet-hours",
       [](MainWindow& w, const AppState&) {
         EXPECT_TRUE(w.profile_more_actions()->get_reminder_settings().quiet_on);
       }},
  };
  // The first place sets neither screen nor section. The second sets both against each other: the
  // section must win, so "today" with "data" ends on Settings. With 8 screens, and 7 sections each
  // used twice, that makes 2 + 8 + 14 = 24 places, and 24 × 7 states = 168 starts.
  std::vector<Vars> places = {{}, {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SECTION", "data"}}};
  for (const char* screen :
       {"today", "notes", "tasks", "grades", "settings", "about", "trash", "week"}) {
    places.push_back({{"QUILLMARK_SCREEN", screen}});
  }
  for (const char* section :
       {"account", "appearance", "data", "grades", "import", "reminders", "semester"}) {
    places.push_back({{"QUILLMARK_SECTION", section}});
    places.push_back({{"QUILLMARK_SCREEN", "settings"}, {"QUILLMARK_SECTION", section}});
  }
  for (const Vars& place : places) {
    for (const State& state : states) {
      // A copy, so that the state word added next does not stay in the place for the following
      // states.
      Vars vars = place;
      vars["QUILLMARK_STATE"] = state.word;
      SCOPED_TRACE(::testing::PrintToString(vars));
      // Each start on a window and planner of its own, as the program starts.
      cell = testing::make_state();
      window = std::make_unique<MainWindow>();
      with_sample();
      cell->borrow_mut()->snapshot = true;
      const Environment env(vars);
      // The order matters: both halves read the same variables, and the checks run once after all
      // four calls. A sheet or notice set by the first half must therefore survive the first page
      // being shown and the second half opening a settings section.
      apply_demo_first_half(*window, cell, env);
      show_first_page(*window, *cell->borrow_mut());
      apply_demo_second_half(*window, cell, env);
      show_everything(*window, *cell->borrow_mut());
      const auto now = cell->borrow();
      // Places with only a screen skip this block, so for them the test checks the state but not
      // the page.
      if (const auto section = env.text("QUILLMARK_SECTION")) {
        EXPECT_EQ(now->page, PageId::Settings);
        EXPECT_EQ(window->get_settings_section().toStdString(), *section);
      }
      state.shows(*window, *now);
    }
  }
}

TEST_F(DemoHarness, TheImportWordStagesTheFileForReviewInTheImportSection) {
  const auto dir = testing::fresh_database_path().parent_path() / "harness-import";
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const std::string& text) {
    // Binary mode keeps the line ends and the single byte 0xE9 exactly as given. The stream is a
    // temporary, so the file is closed and complete before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  struct Case {
    std::string path;
    int classes;
    int tasks;
    std::string message;
  };
  // One course on two days counts as one class, and the all-day event becomes one task. The .txt
  // file holds timetable text but is refused as a calendar, so its content does not decide how it
  // is read. A lone 0xE9 before a comma is not valid UTF-8, hence the read error.
  const Case cases[] = {
      {write("timetable.csv", "Course,Days,Start,End\nBiology,Mon Wed,9:00,10:15\n"), 1, 0, ""},
      {write("term.ics",
             "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:e1\r\nSUMMARY:Essay due\r\n"
             "DTSTART;VALUE=DATE:20990301\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
       0, 1, ""},
      {write("notes.txt", "Course,Days,Start,End\n"), 0, 0,
       "That file isn't a calendar (.ics) file."},
      {write("latin1.csv", "Caf\xe9,Mon,9,10\n"), 0, 0, "Could not read that file: "},
      {(dir / "missing.csv").string(), 0, 0, "Could not read that file: No such file or directory"},
  };
  // The files go through the same window one after another, so the refused notes.txt must also
  // clear what term.ics staged before it.
  for (const Case& c : cases) {
    apply_demo_second_half(*window, cell, Environment({{"QUILLMARK_IMPORT", c.path}}));
    const bool staged = c.classes + c.tasks > 0;
    const auto preview = window->get_import_preview();
    EXPECT_EQ(preview.staged, staged) << c.path;
    EXPECT_EQ(preview.class_count, c.classes) << c.path;
    EXPECT_EQ(preview.task_count, c.tasks) << c.path;
    const std::string message = cell->borrow()->import_message.text;
    // Any text starts with an empty one, so for rows that expect no message the prefix test proves
    // nothing. Comparing the two empty() results is what catches an unexpected message.
    EXPECT_TRUE(message.starts_with(c.message) && message.empty() == c.message.empty())
        << c.path << ": " << message;
    // Holds for refused and missing files too: the student lands where the message is shown.
    EXPECT_EQ(page(), PageId::Settings) << c.path;
    EXPECT_EQ(window->get_settings_section(), "import") << c.path;
  }
}

}  // namespace demo_harness_test
}  // namespace quillmark::app
