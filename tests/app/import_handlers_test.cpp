/*
 * These tests follow an import from picked file to saved planner: reading bounded UTF-8 text,
 * staging the parse for review, applying it and reporting the outcome. The fixture tests call the
 * handlers on a mutable borrow of the shared app state, then compare that state with the window's
 * preview record and with what `stored()` reads back. A plan has to be staged before an option or
 * an apply can act on it, and a successful apply uses it up. Where a handler would open a dialog,
 * a fake supplies the path, so the file itself is still read from disk.
 */
#include "app/features/imports/import_handlers.hpp"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/action_singletons.hpp"
#include "app/fake_files.hpp"
#include "app/features/features.hpp"
#include "app/features/imports/file_chooser.hpp"
#include "app/features/imports/imports_models.hpp"
#include "app/refuse_writes.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace import_handlers_test {

using testing::AppFixture;

// The folder sits beside the test database. Creating it again is harmless, because
// `create_directories` accepts a directory that already exists.
std::filesystem::path scratch_dir() {
  auto dir = testing::fresh_database_path().parent_path() / "files";
  std::filesystem::create_directories(dir);
  return dir;
}

// Binary mode keeps the bytes exactly as given, including CRLF line ends. The stream is a
// temporary, so it is flushed and closed before the path is returned. A file of the same name is
// overwritten.
std::filesystem::path write_file(const std::string& name, const std::string& bytes) {
  const auto path = scratch_dir() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Gives an empty string when the file was read. A check for a non-empty message start therefore
// fails if a bad file is accepted.
std::string problem_of(const PickedText& picked) {
  if (const auto* p = std::get_if<FileProblem>(&picked)) return p->message;
  return {};
}

TEST(ReadTextFile, AcceptsOnlyBoundedRegularUtf8Files) {
  // A plain blocking open of a FIFO for reading waits until some writer opens it. No writer ever
  // comes here, so a reader that did this would hang the test rather than fail it.
  const auto fifo = scratch_dir() / "pipe.ics";
  // `mkfifo` fails if the name is already taken, so any leftover pipe goes first. Removing a path
  // that does not exist is not an error.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* label;
    std::filesystem::path path;
    std::string problem_start;  // empty: read
  };
  const std::uint64_t limit = kScheduleFileLimit;
  // The limit is inclusive: `limit` bytes are read and `limit + 1` are refused. In the Latin-1
  // case, byte E9 would open a three-byte UTF-8 sequence, but a comma follows it, so the text is
  // malformed.
  const Case cases[] = {
      {"exactly the limit", write_file("full.csv", std::string(limit, 'a')), ""},
      {"one byte over", write_file("over.csv", std::string(limit + 1, 'a')),
       "That file is too large to be a schedule."},
      {"empty", write_file("empty.csv", ""), ""},
      {"not UTF-8", write_file("latin1.csv", "Caf\xe9,Mon,9,10"), "Could not read that file: "},
      {"a directory", scratch_dir(), "Could not read that file: "},
      {"a named pipe (never waits for a writer)", fifo, "Could not read that file: "},
      {"missing", scratch_dir() / "nowhere.csv", "Could not read that file: "},
  };
  for (const Case& c : cases) {
    const PickedText picked = read_text_file(c.path, limit);
    if (c.problem_start.empty()) {
      EXPECT_TRUE(std::holds_alternative<FileText>(picked))
          << c.label << ": " << problem_of(picked);
    } else {
      EXPECT_TRUE(problem_of(picked).starts_with(c.problem_start))
          << c.label << ": " << problem_of(picked);
    }
  }
  // Multi-byte characters must come back unchanged. `std::get` throws if the result is a problem,
  // which also fails the test.
  EXPECT_EQ(std::get<FileText>(read_text_file(write_file("ok.csv", "Ünï,Mon"), limit)).text,
            "Ünï,Mon");
}

// One dated event and no class, so a successful import of this text counts as exactly one item.
// The year 2099 keeps the due date in the future whenever the tests run.
const char* const kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nUID:e1\r\nSUMMARY:Essay due\r\nDTSTART;VALUE=DATE:20990301\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The import section with a chosen file instead of the dialog.
class Imports : public AppFixture {
 protected:
  // Sets the answer the next file dialog gives; `nullopt` stands for a cancelled one. `emplace`
  // destroys the previous chooser before building the next, so two never overlap.
  void choose(std::optional<std::filesystem::path> path) {
    auto files = std::make_shared<testing::FakeFiles>();
    files->answer = std::move(path);
    chooser.emplace(files);
  }
  // Held by the fixture so that the fake outlives the `choose` call and stays in place until the
  // test ends or another choice replaces it.
  std::optional<ScopedFileChooser> chooser;
};

TEST_F(Imports, CalendarFilesAreRecognisedByTheirMarkerAnywhere) {
  struct Case {
    const char* label;
    std::string text;
    bool staged;
    std::string message;
  };
  // The two refusals come from different stages. The lower-case marker is not recognised as a
  // calendar at all, while the last text is recognised but yields nothing to import.
  const Case cases[] = {
      {"a calendar", kCalendar, true, ""},
      {"marker after a first line", std::string("X-NOTE:exported\r\n") + kCalendar, true, ""},
      {"marker in lower case", "begin:vcalendar\r\nEND:VCALENDAR\r\n", false,
       "That file isn't a calendar (.ics) file."},
      {"a calendar without events", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", false,
       "No classes or deadlines were found in that calendar."},
  };
  for (const Case& c : cases) {
    choose(write_file("cal.ics", c.text));
    // The borrow ends with each round, but the state carries over. The third case thus starts with
    // the second's plan still staged, and passes only if picking a file drops the old review
    // first.
    auto state = cell->borrow_mut();
    on_import_calendar_file(*state);
    EXPECT_EQ(std::holds_alternative<FileImportPlan>(state->imports.staged), c.staged) << c.label;
    EXPECT_EQ(state->import_message.text, c.message) << c.label;
  }
}

TEST_F(Imports, ACancelledDialogClearsTheOldReviewAndShowsNothing) {
  choose(write_file("cal.ics", kCalendar));
  auto state = cell->borrow_mut();
  on_import_calendar_file(*state);
  ASSERT_TRUE(std::holds_alternative<FileImportPlan>(state->imports.staged));
  // Set by hand so that the check for an empty notice below has something to clear.
  state->imports.notice.text = "Imported 1 item.";
  choose(std::nullopt);
  // The review was staged through the calendar handler and is cleared through the schedule one, so
  // both routes must drop the same staged plan.
  on_import_schedule_file(*state);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
  EXPECT_EQ(state->import_message.text, "");
  EXPECT_EQ(state->imports.notice.text, "");
}

// The id is passed twice so that it also serves as the title. Tests can then find the task by
// title after the import has given it a new id.
domain::TaskItem task_in(const char* id, const char* class_id) {
  auto t = planner_fixture::task(id, id);
  t.class_id = class_id;
  return t;
}

TEST_F(Imports, ImportedTasksFollowTheirClassesToTheNewIds) {
  using planner_fixture::course;
  using planner_fixture::hm;
  domain::imports::ImportResult parsed;
  parsed.classes = {course("file-bio", "Biology", {0}, hm(9), hm(10)),
                    course("file-chem", "Chemistry", {1}, hm(9), hm(10))};
  // One task for each way of resolving a class: "lab" names a class in the file, "loose" names
  // none, and "stray" names one the file does not contain. With the two classes that makes the
  // five items of the notice.
  parsed.tasks = {task_in("lab", "file-chem"), task_in("loose", ""), task_in("stray", "ghost")};
  {
    // The inner block ends the mutable borrow before `stored()` is called.
    auto state = cell->borrow_mut();
    // The last argument is the message for an empty parse. This parse has entries, so the text
    // never shows.
    stage_import_review(*state, parsed, "unused");
    on_apply_import(*window, *state);
    EXPECT_EQ(state->imports.notice.text, "Imported 5 items.");
  }
  const auto saved = stored();
  std::map<std::string, std::string> class_id_by_name;
  for (const auto& c : saved.classes) {
    EXPECT_FALSE(c.id.starts_with("file-")) << c.id;
    // The new ids cannot be known beforehand, so classes are matched by name and the tasks are
    // compared against the ids found here.
    class_id_by_name[c.name] = c.id;
  }
  std::map<std::string, std::string> class_of_task;
  for (const auto& t : saved.tasks) {
    EXPECT_NE(t.id, t.title) << "the file's task id survived";
    class_of_task[t.title] = t.class_id;
  }
  EXPECT_EQ(class_of_task["lab"], class_id_by_name["Chemistry"]);
  EXPECT_EQ(class_of_task["loose"], class_id_by_name["Biology"]);  // the first class
  EXPECT_EQ(class_of_task["stray"], "");                           // the Inbox
}

TEST_F(Imports, TasksOfAFileWithoutClassesGoToTheInbox) {
  choose(write_file("cal.ics", kCalendar));
  {
    auto state = cell->borrow_mut();
    on_import_calendar_file(*state);
    on_apply_import(*window, *state);
    EXPECT_EQ(state->imports.notice.text, "Imported 1 item.");
  }
  const auto saved = stored();
  ASSERT_EQ(saved.tasks.size(), 1u);
  // A task without a class normally joins the file's first class. This file has none to offer, so
  // the class id stays empty, which means the Inbox.
  EXPECT_EQ(saved.tasks[0].class_id, "");
}

// Apply pressed again with nothing staged says the same line again: a new outcome, told again.
TEST_F(Imports, EachApplyGivesANewLineThoughItReadsAsTheLast) {
  choose(write_file("cal.ics", kCalendar));
  auto state = cell->borrow_mut();
  on_import_calendar_file(*state);
  std::vector<std::pair<QString, int>> shown;
  // The first round writes the staged task and uses up the plan. The second and third find nothing
  // staged and report the same sentence, so only `notice_count` can tell them apart.
  for (int round = 0; round < 3; ++round) {
    on_apply_import(*window, *state);
    const auto preview = window->get_import_preview();
    shown.emplace_back(preview.notice, preview.notice_count);
  }
  EXPECT_EQ(shown[0].first, "Imported 1 item.");
  EXPECT_EQ(shown[1].first, "Nothing needed changing.");
  EXPECT_EQ(shown[2].first, shown[1].first);
  EXPECT_NE(shown[2].second, shown[1].second);
}

TEST_F(Imports, AWriteThatCommittedIsNeverWrittenTwiceEvenWhenTheReloadFails) {
  choose(write_file("cal.ics", kCalendar));
  // Only the reload after the write is replaced, so the write itself really commits. This
  // separates "saved but not reloaded" from "not saved".
  const Reload failing = [](AppState&) -> std::expected<void, storage::StorageError> {
    return std::unexpected(storage::StorageError::sql(10, "disk I/O error"));
  };
  {
    auto state = cell->borrow_mut();
    on_import_calendar_file(*state);
    on_apply_import(*window, *state, failing);
    // The plan must go as soon as the write commits, whatever the reload does. If it stayed
    // staged, the second apply below would write the calendar again.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
    EXPECT_EQ(state->imports.notice.text, "Imported 1 item.");
    EXPECT_EQ(window->get_import_preview().notice, "Imported 1 item.");
    EXPECT_FALSE(window->get_import_preview().staged);
    // Pressing Apply again finds nothing to write.
    on_apply_import(*window, *state);
    EXPECT_EQ(state->imports.notice.text, "Nothing needed changing.");
  }
  EXPECT_EQ(stored().tasks.size(), 1u);
}

TEST_F(Imports, AFailedWriteChangesNothingAndKeepsTheReview) {
  using planner_fixture::course;
  using planner_fixture::hm;
  domain::imports::ImportResult parsed;
  parsed.classes = {course("c", "Biology", {0}, hm(9), hm(10))};
  parsed.tasks = {task_in("lab", "c")};
  parsed.term = domain::imports::ImportTerm{"2099-01-12", "2099-05-01"};
  // The read borrow is a temporary that ends with this statement, so the mutable borrow below can
  // be taken.
  testing::refuse_writes(cell->borrow()->store.path(), "tasks");
  {
    auto state = cell->borrow_mut();
    stage_import_review(*state, parsed, "unused");
    // Without this option the term would not be saved anyway, and the missing `term_start` at the
    // end would prove nothing about the rollback.
    on_set_import_option(*state, true);
    on_apply_import(*window, *state);
    EXPECT_TRUE(state->import_message.text.starts_with("Nothing was imported: "))
        << state->import_message.text;
    // The plan stays staged after a failed write, so the user can apply it again without picking
    // the file anew.
    EXPECT_TRUE(std::holds_alternative<FileImportPlan>(state->imports.staged));
  }
  const auto saved = stored();
  // Only writes to tasks are refused, yet the class and the term dates must be absent too: the
  // whole import succeeds or fails as one.
  EXPECT_TRUE(saved.classes.empty());
  EXPECT_FALSE(saved.profile.term_start.has_value());
}

TEST_F(Imports, SuggestedTermDatesAndTheFirstSetupPrompt) {
  using planner_fixture::course;
  using planner_fixture::hm;
  struct Case {
    const char* label;
    bool existing_class;
    bool use_suggested;
    std::string start;
    bool term_saved;
    bool prompt;
  };
  // The prompt appears when the planner had no class before and still has no term afterwards.
  // "2099-13-01" has a thirteenth month, so it saves no term even with the option ticked, and the
  // prompt follows.
  const Case cases[] = {
      {"first setup, dates used", false, true, "2099-01-12", true, false},
      {"first setup, dates not used", false, false, "2099-01-12", false, true},
      {"first setup, unreadable start", false, true, "2099-13-01", false, true},
      {"a planner with a class", true, false, "2099-01-12", false, false},
  };
  for (const Case& c : cases) {
    // Runs the fixture's set-up again, because a class or term saved by the previous case would
    // change what counts as a first setup.
    SetUp();
    if (c.existing_class) seed({course("old", "Art", {2}, hm(8), hm(9))}, {});
    domain::imports::ImportResult parsed;
    parsed.classes = {course("c", "Biology", {0}, hm(9), hm(10))};
    parsed.term = domain::imports::ImportTerm{c.start, "2099-05-01"};
    auto state = cell->borrow_mut();
    stage_import_review(*state, parsed, "unused");
    on_set_import_option(*state, c.use_suggested);
    on_apply_import(*window, *state);
    EXPECT_EQ(state->planner.profile.term_start.has_value(), c.term_saved) << c.label;
    EXPECT_EQ(state->sheet == SheetId::TermDatesPrompt, c.prompt) << c.label;
    if (c.prompt) {
      // The prompt offers the dates the file suggested.
      EXPECT_EQ(window->term_dates_actions()->get_term_prompt().start,
                QString::fromStdString(c.start))
          << c.label;
    }
  }
}

// "Use the suggested semester dates" shows only where ticking it would set the term dates.
TEST_F(Imports, TheSuggestedDatesAreOfferedOnlyWhereApplyingWouldUseThem) {
  using planner_fixture::course;
  using planner_fixture::hm;
  struct Case {
    const char* label;
    std::optional<std::string> start;  // the file's suggested term start; none without a term
    bool profile_has_term;
    bool offered;
  };
  const Case cases[] = {
      {"readable start, no term yet", "2099-01-12", false, true},
      {"unreadable start", "2099-13-01", false, false},
      {"the planner has a term already", "2099-01-12", true, false},
      {"no suggested term", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    domain::imports::ImportResult parsed;
    parsed.classes = {course("c", "Biology", {0}, hm(9), hm(10))};
    if (c.start) parsed.term = domain::imports::ImportTerm{*c.start, "2099-05-01"};
    auto state = cell->borrow_mut();
    if (c.profile_has_term) {
      // Setting the term in memory is enough, since the preview is built from the state and
      // nothing is applied here.
      state->planner.profile.term_start =
          domain::Date{std::chrono::year{2099}, std::chrono::month{1}, std::chrono::day{5}};
    }
    stage_import_review(*state, parsed, "unused");
    // Staging takes only the state and not the window, so the preview record has to be refreshed
    // before it is read.
    refresh_import_models(*window, *state);
    const ImportPreview preview = window->get_import_preview();
    EXPECT_TRUE(preview.staged) << c.label;
    EXPECT_EQ(preview.term_offered, c.offered) << c.label;
  }
}

TEST_F(Imports, ApplyingWithNothingStagedOnAnEmptyPlannerAsksForTheTerm) {
  auto state = cell->borrow_mut();
  on_apply_import(*window, *state);
  EXPECT_EQ(state->imports.notice.text, "Nothing needed changing.");
  EXPECT_EQ(state->sheet, SheetId::TermDatesPrompt);
  const TermPrompt prompt = window->term_dates_actions()->get_term_prompt();
  EXPECT_EQ(prompt.title, "When does your semester run?");
  // No file was staged, so there are no dates to suggest and the start field is empty.
  EXPECT_EQ(prompt.start, "");
}

TEST_F(Imports, AnEmptyParseKeepsTheEarlierReview) {
  choose(write_file("cal.ics", kCalendar));
  auto state = cell->borrow_mut();
  on_import_calendar_file(*state);
  // Staging an empty parse only sets the message and leaves the earlier plan alone. Clearing the
  // old review is the work of the file handlers, which do it before they read a new file.
  stage_import_review(*state, {}, "No classes or deadlines were found in that calendar.");
  EXPECT_TRUE(std::holds_alternative<FileImportPlan>(state->imports.staged));
  EXPECT_EQ(state->import_message.text, "No classes or deadlines were found in that calendar.");
  on_cancel_import(*state);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
  EXPECT_EQ(state->import_message.text, "");
}

TEST_F(Imports, TheSettingsButtonsReachTheHandlersAndTheRecordFollows) {
  wire_all_features(*window, cell);
  choose(write_file("cal.ics", kCalendar));
  // No borrow of `cell` is held in this test, which leaves the wired handlers free to take their
  // own.
  window->invoke_import_calendar_file();
  ImportPreview preview = window->get_import_preview();
  EXPECT_TRUE(preview.staged);
  EXPECT_EQ(preview.task_count, 1);
  window->invoke_set_import_option(true);
  EXPECT_TRUE(window->get_import_preview().use_suggested_dates);
  window->invoke_cancel_import();
  EXPECT_FALSE(window->get_import_preview().staged);

  // The cancel above dropped the plan, so the file is imported again to give the confirm something
  // to apply.
  window->invoke_import_calendar_file();
  window->invoke_confirm_import();
  // The record is a copy, so it must be fetched again to show the state after the confirm.
  preview = window->get_import_preview();
  EXPECT_FALSE(preview.staged);
  EXPECT_EQ(preview.notice, "Imported 1 item.");
  EXPECT_EQ(stored().tasks.size(), 1u);
}

TEST(ImportText, TheReviewSentenceCountsWhatItWouldChange) {
  EXPECT_EQ(import_text::file_summary(1, 1), "Ready to add 1 class and 1 deadline.");
  EXPECT_EQ(import_text::file_summary(0, 2), "Ready to add 0 classes and 2 deadlines.");

  using domain::imports::EntryStatus;
  struct Case {
    std::vector<EntryStatus> classes;
    std::vector<EntryStatus> tasks;
    const char* sentence;
  };
  // Classes and tasks are counted together. In the third case add and adopt make 2 new, update
  // makes 1, withdrawn and missing make 2 removals, and the unchanged class is left out. If every
  // entry is unchanged, the sentence is the same as for an empty feed.
  const Case cases[] = {
      {{}, {}, "Everything from this feed is already in your planner."},
      {{EntryStatus::unchanged},
       {EntryStatus::unchanged},
       "Everything from this feed is already in your planner."},
      {{EntryStatus::add, EntryStatus::unchanged},
       {EntryStatus::adopt, EntryStatus::update, EntryStatus::withdrawn, EntryStatus::missing},
       "2 new \u00b7 1 updates \u00b7 0 conflicts \u00b7 2 removals. Tick what to apply."},
      {{EntryStatus::conflict},
       {},
       "0 new \u00b7 0 updates \u00b7 1 conflicts \u00b7 0 removals. Tick what to apply."},
  };
  for (const Case& c : cases) {
    domain::imports::FeedReconciliation changes;
    for (const auto status : c.classes) changes.classes.push_back({.status = status});
    for (const auto status : c.tasks) changes.tasks.push_back({.status = status});
    EXPECT_EQ(import_text::feed_summary(changes), c.sentence);
  }
}

}  // namespace import_handlers_test
}  // namespace quillmark::app
