/*
 * Exercises the notes page by calling its handlers as the window would, then reading the window's
 * models, the draft held in the app state and the notes read back from the store. Opening a note
 * makes it the draft; an edit goes through note_field_edited and is written after a pause, which
 * the tests pass by advancing a manual scheduler. The state cell is shared, so the helpers borrow
 * it briefly, and a borrow still held makes the autosave wait. The export tests also use real
 * folders, environment variables and an opener running on another thread.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app/core/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/core/clock.hpp"
#include "app/fake_files.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_exports.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/core/scheduler.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace notes_handlers_test {

using namespace std::chrono_literals;
using testing::AppFixture;
using testing::note;
namespace fs = std::filesystem;

// The result points into the planner passed in, so that planner must outlive it: a fresh stored()
// may be used within one statement, but has to be kept in a variable for longer use. Deleted notes
// are found too, which the deletion tests need.
const domain::Note* find_note(const storage::PlannerData& p, const std::string& id) {
  for (const auto& n : p.notes) {
    if (n.id == id) return &n;
  }
  return nullptr;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so callers
// compare with known content.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// A fresh folder of the test's own, removed afterwards.
struct ScratchDir {
  ScratchDir() {
    static int counter = 0;
    // The process id keeps test programs that run side by side apart, and the counter does the
    // same for folders within one program: process 4242 would use names ending in 4242-0, 4242-1
    // and so on.
    path = fs::temp_directory_path() /
           ("quillmark-notes-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which would end the
    // program if it came out of this destructor.
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

class NotesFixture : public AppFixture {
 protected:
  // From here on the autosave follows the fixture's manual clock, so no real time has to pass and
  // nothing is written between two calls of advance.
  ScopedScheduler installed{timers};

  // The notes page's models are built while it is shown.
  void SetUp() override {
    AppFixture::SetUp();
    cell->borrow_mut()->page = PageId::Notes;
  }

  // Opens a stored note (or a new one) as the editor would hold it.
  void open(const domain::Note& n) {
    // Sets the draft directly instead of going through a handler: the note open before is not
    // saved and the window's models are not rebuilt. Tests that need either of these use
    // on_select_note.
    auto state = cell->borrow_mut();
    state->note_draft = n;
    state->open_note_id = n.id;
  }
  // The key names the field, such as "title", "body" or "date". The handler gets the cell and a
  // weak window beside the borrowed state, because the save comes later, when this borrow has
  // ended and the window may be gone.
  void edit(const char* key, const std::string& value) {
    auto state = cell->borrow_mut();
    note_field_edited(WeakWindow(window.get()), cell, *state, QString::fromUtf8(key),
                      QString::fromStdString(value));
  }
  template <class Handler>
  void run(Handler handler) {
    // Held until the handler returns, so a handler must work on the state it is given and not
    // borrow the cell again while it runs. The checks that follow a call find the cell free.
    auto state = cell->borrow_mut();
    handler(*window, *state);
  }
  // Gives an empty string when no note is open, so the tests can tell a closed note from a refused
  // close.
  std::string open_id() { return cell->borrow()->note_draft ? cell->borrow()->note_draft->id : ""; }
  std::string error() { return cell->borrow()->note_error; }
};

// ---- Status line and saving -------------------------------------------------------------------

using NoteStatusLine = NotesFixture;

TEST_F(NoteStatusLine, BudgetDateTableAndSaveState) {
  seed({}, {}, {note("n1", "Stored", "body")});
  struct Case {
    const char* name;
    std::string id;
    std::string date;
    std::string body;
    bool in_table;
    const char* status;
    const char* budget;
    const char* tone;
  };
  const std::string stored_body = "body";
  // One message wins at a time: a bad date comes before a full note, that before the table hint,
  // and that before "Saving…" or "Saved". The budget and tone still follow the length alone, so
  // the row with 20,001 characters and the date 2026-02-30 tells of the date but keeps "20,001 /
  // 20,000" and "danger".
  const Case cases[] = {
      {"unchanged", "n1", "2024-09-02", stored_body, false, "Saved", "", "warn"},
      {"edited", "n1", "2024-09-02", "body!", false, "Saving…", "", "warn"},
      {"never stored", "new", "2024-09-02", "", false, "Saving…", "", "warn"},
      {"at the warning line", "n1", "2024-09-02", std::string(18000, 'a'), false, "Saving…", "",
       "warn"},
      {"past the warning line", "n1", "2024-09-02", std::string(18001, 'a'), false, "Saving…",
       "18,001 / 20,000", "warn"},
      // An emoji is two UTF-16 units.
      {"emoji", "n1", "2024-09-02", std::string(17999, 'a') + "\U0001F600", false, "Saving…",
       "18,001 / 20,000", "warn"},
      {"full", "n1", "2024-09-02", std::string(20001, 'a'), true,
       "This note is full, nothing more will be saved", "20,001 / 20,000", "danger"},
      {"in a table", "n1", "2024-09-02", stored_body, true,
       "Tab moves between cells, Tab at the last cell adds a row", "", "warn"},
      {"no such day", "n1", "2026-02-30", std::string(20001, 'a'), true,
       "Not saved yet: the date needs to be YYYY-MM-DD", "20,001 / 20,000", "danger"},
      {"not a date", "n1", "2026-2-3", stored_body, false,
       "Not saved yet: the date needs to be YYYY-MM-DD", "", "warn"},
  };
  for (const auto& c : cases) {
    auto state = cell->borrow_mut();
    // Each row replaces the whole draft and nothing is saved in between, so the stored note stays
    // the same measure for all of them: "Saved" means equal to it.
    state->note_draft = note(c.id.c_str(), "Stored", c.body.c_str());
    state->note_draft->date = c.date;
    const NoteStatus status = note_editor_status(*state, c.in_table);
    EXPECT_EQ(status.status_text, QString::fromUtf8(c.status)) << c.name;
    EXPECT_EQ(status.budget_label, QString::fromUtf8(c.budget)) << c.name;
    EXPECT_EQ(status.tone, QString::fromUtf8(c.tone)) << c.name;
  }
}

// The cursor's place comes with the editor's events; the status line shows it until the text is
// typed in or another note is opened.
TEST_F(NoteStatusLine, FollowsTheCursorOfTheOpenNote) {
  seed({}, {}, {note("n1", "Stored", "| a | b |"), note("n2", "Other", "plain")});
  const QString in_table = u"Tab moves between cells, Tab at the last cell adds a row"_qs;
  // Opened through the handler, so the view starts without a cursor place left from another note.
  run([](MainWindow& w, AppState& s) { on_select_note(w, s, u"n1"_qs); });
  struct Step {
    const char* name;
    std::function<void()> act;
    QString shown;
  };
  // The steps run in order on the same note. Index 2 of "| a | b |" is the letter a, so the cursor
  // is in the first cell. The hint outlasts a rebuild of the page, gives way to "Saving…" when
  // text is typed, and does not follow to the plain note "n2".
  const Step steps[] = {
      {"cursor in a cell",
       [&] {
         run([](MainWindow& w, AppState& s) { on_note_cursor_moved(w, s, u"| a | b |"_qs, 2); });
       },
       in_table},
      {"the notes page rebuilt",
       [&] { run([](MainWindow& w, AppState& s) { after_change(w, s, Changed::NotesPage); }); },
       in_table},
      {"typed", [&] { edit("body", "| a | bc |"); }, u"Saving…"_qs},
      {"cursor in a cell again",
       [&] {
         run([](MainWindow& w, AppState& s) { on_note_cursor_moved(w, s, u"| a | bc |"_qs, 2); });
       },
       in_table},
      {"another note opened",
       [&] { run([](MainWindow& w, AppState& s) { on_select_note(w, s, u"n2"_qs); }); },
       u"Saved"_qs},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(window->get_note_status().status_text, step.shown) << step.name;
  }
}

// The status line and the notice under the note tell one story: no "Saving…" where nothing will
// be written, none beside a refusal, and no old refusal beside "Saved".
TEST_F(NoteStatusLine, OneSaveStateAtATime) {
  seed({}, {}, {note("n1", "Stored", "body")});
  // One character more than the longest title accepted.
  const std::string long_title(201, 'T');
  struct Step {
    const char* name;
    std::function<void()> act;
    QString status;
    QString notice;
  };
  // Each step starts from the state the one before it left. A title of two spaces still counts as
  // blank, so nothing is promised; "Lab" makes the note worth writing. Once the long title is
  // refused, the status is empty and the notice speaks alone, until typing the stored title back
  // leaves nothing to save and clears the notice.
  const Step steps[] = {
      {"a new note, untouched", [&] { run([](MainWindow& w, AppState& s) { on_new_note(w, s); }); },
       u""_qs, u""_qs},
      {"the new note, still blank after the pause",
       [&] {
         edit("title", "  ");
         timers.advance(1s);
       },
       u""_qs, u""_qs},
      {"the new note given a title", [&] { edit("title", "Lab"); }, u"Saving…"_qs, u""_qs},
      {"a stored note opened",
       [&] { run([](MainWindow& w, AppState& s) { on_select_note(w, s, u"n1"_qs); }); },
       u"Saved"_qs, u""_qs},
      {"a title too long, refused by the pause",
       [&] {
         edit("title", long_title);
         // Longer than the 500 ms pause, so the autosave has had its turn.
         timers.advance(1s);
       },
       u""_qs, u"Keep the title under 200 characters."_qs},
      {"and by Save", [&] { run([](MainWindow& w, AppState& s) { on_save_note_now(w, s); }); },
       u""_qs, u"Keep the title under 200 characters."_qs},
      {"typed back to the stored title", [&] { edit("title", "Stored"); }, u"Saved"_qs, u""_qs},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(window->get_note_status().status_text, step.status) << step.name;
    EXPECT_EQ(window->get_open_note().error, step.notice) << step.name;
  }
}

using NoteSaving = NotesFixture;

// A field that cannot be stored as it stands keeps what is stored of it, and says why; every other
// field is written, and the editor keeps what was typed.
TEST_F(NoteSaving, ARefusedFieldKeepsWhatIsStoredAndTheRestIsWritten) {
  seed({}, {}, {note("n1", "Stored", "body")});
  std::string accented;
  // The letter takes two bytes in UTF-8, so the title has 400 bytes but 200 characters. Its
  // acceptance below shows that the limit counts characters and not bytes.
  for (int i = 0; i < 200; ++i) accented += "é";
  struct Case {
    const char* name;
    std::string title;
    std::string body;
    std::string date;
    const char* error;  // empty: saved whole
    const char* refused;  // the field that keeps what is stored
  };
  // No row breaks more than one field, so the checks can expect the other two to be written in the
  // same save that refuses the third.
  const Case cases[] = {
      {"title of 200", std::string(200, 'T'), "b", "2024-09-03", "", ""},
      {"title of 201", std::string(201, 'T'), "b", "2024-09-03",
       "Keep the title under 200 characters.", "title"},
      {"title of 200 accented letters", accented, "b", "2024-09-03", "", ""},
      {"body over the limit", "t", std::string(20001, 'b'), "2024-09-03",
       "A note can hold up to 20,000 characters.", "body"},
      {"month 13", "t", "b", "2026-13-01", "Enter a real date as YYYY-MM-DD.", "date"},
      {"a word for a date", "t", "b", "tomorrow", "Enter a real date as YYYY-MM-DD.", "date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded again for each row; otherwise the values written by the row before would be the
    // stored ones that a refused field falls back to.
    seed({}, {}, {note("n1", "Stored", "body")});
    {
      auto state = cell->borrow_mut();
      state->note_draft = note("n1", c.title.c_str(), c.body.c_str());
      state->note_draft->date = c.date;
    }
    run([](MainWindow& w, AppState& s) { on_save_note_now(w, s); });
    EXPECT_EQ(error(), c.error);
    EXPECT_EQ(window->get_open_note().error, QString::fromUtf8(c.error));
    // Kept in a variable because saved points into it.
    const auto data = stored();
    const auto* saved = find_note(data, "n1");
    ASSERT_NE(saved, nullptr);
    const std::string refused = c.refused;
    EXPECT_EQ(saved->title, refused == "title" ? "Stored" : c.title);
    EXPECT_EQ(saved->body, refused == "body" ? "body" : c.body);
    EXPECT_EQ(saved->date, refused == "date" ? "2024-09-02" : c.date);
    // The editor keeps what was typed, and names the refused field where it stands.
    EXPECT_EQ(cell->borrow()->note_draft->title, c.title);
    EXPECT_EQ(window->get_open_note().title_error,
              refused == "title" ? QString::fromUtf8(c.error) : QString());
    EXPECT_EQ(window->get_open_note().date_error,
              refused == "date" ? QString::fromUtf8(c.error) : QString());
  }
}

// A value stored past what the editor takes (a restored backup, another device, an older
// planner) is shown and kept whole: it never blocks an edit of another field, nor closing.
TEST_F(NoteSaving, AStoredValueOverItsLimitIsKeptAndBlocksNoEdit) {
  // The over-long value and the edit are in different fields, so a save that judged the whole
  // note, and not just what changed, would refuse here.
  struct Case {
    const char* name;
    const char* field;  // the one stored past its limit
    std::string value;
    const char* edited;  // the field the student edits
  };
  const Case cases[] = {
      {"a long title, the body edited", "title", std::string(250, 'S'), "body"},
      {"a date that is no date, the title edited", "date", "2026-13-45", "title"},
      {"an overfull body, the title edited", "body", std::string(20100, 'b'), "title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stored_note = note("n1", "Stored", "body");
    const std::string field = c.field;
    (field == "title" ? stored_note.title : field == "date" ? stored_note.date : stored_note.body) =
        c.value;
    seed({}, {}, {stored_note});
    open(*find_note(stored(), "n1"));
    edit(c.edited, "edited");
    timers.advance(1s);
    // The untouched field equals what is stored, so neither the pause nor the closing below has
    // anything to refuse.
    EXPECT_EQ(error(), "");
    run([](MainWindow& w, AppState& s) { on_close_note(w, s); });
    EXPECT_EQ(error(), "");
    EXPECT_EQ(open_id(), "");
    const auto data = stored();
    const auto* saved = find_note(data, "n1");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(field == "title" ? saved->title : field == "date" ? saved->date : saved->body,
              c.value);
    EXPECT_EQ(std::string(c.edited) == "body" ? saved->body : saved->title, "edited");
  }
}

// An edit of a title stored past the limit may shorten it, never lengthen it.
TEST_F(NoteSaving, AStoredTitleOverTheLimitOnlyShrinks) {
  const std::string stored_title(250, 'S');
  seed({}, {}, {note("n1", stored_title.c_str(), "body")});
  open(*find_note(stored(), "n1"));
  // Still 49 over the limit of 200, but shorter than the 250 stored, so it is taken. From then on
  // 249 is the stored length, and going back to 250 counts as growing and is refused.
  edit("title", std::string(249, 'S'));
  timers.advance(1s);
  EXPECT_EQ(find_note(stored(), "n1")->title, std::string(249, 'S'));
  EXPECT_EQ(error(), "");
  edit("title", std::string(250, 'S'));
  edit("body", "the body again");
  // Closing tries the save at once. The body goes in, the title stays at 249 characters, and the
  // refusal is shown with the note.
  run([](MainWindow& w, AppState& s) { on_close_note(w, s); });
  EXPECT_EQ(find_note(stored(), "n1")->title, std::string(249, 'S'));
  EXPECT_EQ(find_note(stored(), "n1")->body, "the body again");
  EXPECT_EQ(error(), "Keep the title under 200 characters.");
  EXPECT_EQ(window->get_open_note().title_error, u"Keep the title under 200 characters."_qs);
}

TEST_F(NoteSaving, TheStatusLineAndTheSaveJudgeADateAlike) {
  seed({}, {}, {note("n1", "Stored", "body")});
  const char* const dates[] = {"2024-02-29", "2023-02-29", "2026-1-01",  "2026-01-1",
                               " 2026-01-01", "2026-01-01 ", "+026-01-01", "2026-00-10",
                               "2026-12-31", "2026/12/31", "\uff12026-01-01", ""};
  for (const char* date : dates) {
    {
      auto state = cell->borrow_mut();
      // The changed body gives the first save something to write besides the date.
      state->note_draft = note("n1", "Stored", "changed");
      state->note_draft->date = date;
    }
    const bool status_refuses = note_editor_status(*cell->borrow(), false).status_text ==
                                u"Not saved yet: the date needs to be YYYY-MM-DD";
    run([](MainWindow& w, AppState& s) { on_save_note_now(w, s); });
    const bool save_refuses = error() == "Enter a real date as YYYY-MM-DD.";
    EXPECT_EQ(status_refuses, save_refuses) << date;
  }
}

TEST_F(NoteSaving, TheFourHundredthNoteIsTheLastButOldOnesStillSave) {
  seed({}, {}, {note("n0", "First", "a")});
  {
    auto state = cell->borrow_mut();
    // Adds 399 notes to the stored one and so reaches 400. They exist only in memory, which shows
    // that the limit is judged on the planner in the state.
    for (int i = 1; i < 400; ++i) {
      state->planner.notes.push_back(note(("m" + std::to_string(i)).c_str(), "x", "y"));
    }
    state->note_draft = note("brand-new", "New", "text");
    EXPECT_FALSE(save_note(*state));
    EXPECT_EQ(state->note_error, "This planner has reached 400 notes.");
    // The first note already belongs to the planner, so saving it does not add to the count, and
    // the success also clears the refusal left by the new note.
    state->note_draft = state->planner.notes.front();
    state->note_draft->body = "edited";
    EXPECT_TRUE(save_note(*state));
    EXPECT_EQ(state->note_error, "");
  }
  EXPECT_EQ(find_note(stored(), "n0")->body, "edited");
}

using NoteAutosave = NotesFixture;

TEST_F(NoteAutosave, WaitsForAPauseAndSkipsWhatCannotBeSaved) {
  seed({}, {}, {note("n1", "Title", "a")});
  open(*find_note(stored(), "n1"));
  // Several seconds of typing, a key every 300 ms: nothing is written meanwhile.
  std::string body = "a";
  // Every key restarts the wait. Twelve keys at 300 ms make 3.6 s of typing without a gap of 500
  // ms, so the store still holds "a" after each.
  for (int i = 0; i < 12; ++i) {
    body += "b";
    edit("body", body);
    EXPECT_EQ(window->get_note_status().status_text, "Saving…");
    timers.advance(300ms);
    EXPECT_EQ(find_note(stored(), "n1")->body, "a") << i;
  }
  // The last key was already 300 ms ago; these 200 ms complete the pause of 500 ms and the whole
  // text is written in one go.
  timers.advance(200ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, body);
  EXPECT_EQ(window->get_note_status().status_text, "Saved");

  // A body past the limit, or a date that is no date, is left as stored without a word (the
  // status line tells it), and the rest is written.
  edit("title", "Title and more");
  edit("body", std::string(20001, 'x'));
  // The title and the overfull body were typed within the same pause. The save takes them field by
  // field, so the title is written although the body is not.
  timers.advance(500ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, body);
  EXPECT_EQ(find_note(stored(), "n1")->title, "Title and more");
  edit("body", "short again");
  edit("date", "2026-02-30");
  timers.advance(500ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, "short again");
  EXPECT_EQ(find_note(stored(), "n1")->date, "2024-09-02");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(window->get_note_status().status_text,
            "Not saved yet: the date needs to be YYYY-MM-DD");
}

TEST_F(NoteAutosave, ANewBlankNoteIsNeverWritten) {
  run([](MainWindow& w, AppState& s) { on_new_note(w, s); });
  edit("title", "   ");
  timers.advance(1s);
  // The pause has passed and closing is the second occasion to save. Both must skip a note with
  // nothing but spaces in it, and the closing must still go through.
  run([](MainWindow& w, AppState& s) { on_close_note(w, s); });
  EXPECT_TRUE(stored().notes.empty());
  EXPECT_EQ(open_id(), "");
}

TEST_F(NoteAutosave, WaitsWhileTheStateIsBusy) {
  seed({}, {}, {note("n1", "Title", "a")});
  open(*find_note(stored(), "n1"));
  edit("body", "later");
  {
    // The pause ends while this borrow is held. The save cannot take the state then, so it must
    // put itself off without losing the edit.
    auto busy = cell->borrow();
    timers.advance(500ms);
  }
  EXPECT_EQ(find_note(stored(), "n1")->body, "a");
  // The put-off save has to try again within this time, without another key being typed.
  timers.advance(100ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, "later");
}

// ---- Leaving a note ---------------------------------------------------------------------------

using LeavingANote = NotesFixture;

TEST_F(LeavingANote, EditsThatCannotBeSavedKeepTheirNoteOpen) {
  seed({}, {}, {note("n1", "Chemistry", "a"), note("n2", "Biology", "b")});
  struct Case {
    const char* name;
    const char* key;
    std::string value;
    const char* reason;
  };
  const Case cases[] = {
      {"a date that is no date", "date", "2026-13-01", "Enter a real date as YYYY-MM-DD."},
      {"an overfull body", "body", std::string(20001, 'z'),
       "A note can hold up to 20,000 characters."},
  };
  using Switch = std::function<void(MainWindow&, AppState&)>;
  // The ways of leaving a note that must first save it. In each of them the refusal has to come
  // before the switch, since the draft is replaced by the next note and what was typed would be
  // lost.
  const std::pair<const char*, Switch> switches[] = {
      {"select", [](MainWindow& w, AppState& s) { on_select_note(w, s, "n2"); }},
      {"new", [](MainWindow& w, AppState& s) { on_new_note(w, s); }},
      {"new page", [](MainWindow& w, AppState& s) { new_note_in_class(w, s); }},
      {"from the task sheet",
       [](MainWindow& w, AppState& s) { open_note(w, s, s.planner.notes.back()); }},
      {"close", [](MainWindow& w, AppState& s) { on_close_note(w, s); }},
  };
  for (const auto& c : cases) {
    for (const auto& [how, leave] : switches) {
      // Taken from the store anew for each pair, so the refused edit of the round before is gone
      // and the error comes from this round's edit.
      open(*find_note(stored(), "n1"));
      edit(c.key, c.value);
      run(leave);
      EXPECT_EQ(open_id(), "n1") << c.name << " / " << how;
      EXPECT_EQ(error(), c.reason) << c.name << " / " << how;
      EXPECT_EQ(window->get_open_note().error, QString::fromUtf8(c.reason)) << how;
      const auto state = cell->borrow();
      // One side must be a std::string: comparing two character pointers would compare addresses
      // and not the text.
      EXPECT_EQ(c.key == std::string("date") ? state->note_draft->date : state->note_draft->body,
                c.value)
          << c.name << " / " << how;
    }
  }
}

TEST_F(LeavingANote, TodaysNoteKeepsANoteThatCannotBeSavedOpen) {
  const std::string today = format_note_date(clock_today());
  auto todays = note("today", "Lecture", "x", 5);
  todays.class_id = "c1";
  todays.date = today;
  seed({planner_fixture::named_class("c1", "Biology")}, {},
       {note("n1", "Chemistry", "a"), todays});
  wire_notes(*window, cell);
  // With look_up the note of today would be opened, without it a new one started. Both have to
  // leave "n1" first, and its impossible date prevents that.
  for (const bool look_up : {true, false}) {
    open(*find_note(stored(), "n1"));
    edit("date", "2026-02-30");
    // Takes the cell and not a borrowed state, so no borrow may be open at this point.
    on_open_todays_note(*window, cell, "c1", look_up);
    EXPECT_EQ(open_id(), "n1") << look_up;
    EXPECT_EQ(error(), "Enter a real date as YYYY-MM-DD.") << look_up;
    EXPECT_EQ(cell->borrow()->note_draft->date, "2026-02-30") << look_up;
  }
}

TEST_F(LeavingANote, SwitchingSavesTheEditsAndOpensTheOtherNote) {
  seed({}, {}, {note("n1", "Chemistry", "a"), note("n2", "Biology", "b")});
  open(*find_note(stored(), "n1"));
  edit("body", "a and more");
  run([](MainWindow& w, AppState& s) {
    // Turned on beforehand, so that the switch has to turn it off for the note it opens.
    s.note_reading = true;
    on_select_note(w, s, "n2");
  });
  EXPECT_EQ(find_note(stored(), "n1")->body, "a and more");
  EXPECT_EQ(open_id(), "n2");
  EXPECT_FALSE(cell->borrow()->note_reading);
  EXPECT_EQ(window->get_open_note().title, "Biology");
  // The old note's timer finds nothing left to write.
  timers.advance(1s);
  EXPECT_EQ(find_note(stored(), "n2")->body, "b");

  // A deleted or unknown note leaves none open.
  run([](MainWindow& w, AppState& s) { on_select_note(w, s, "missing"); });
  EXPECT_EQ(open_id(), "");
}

// ---- Editor commands --------------------------------------------------------------------------

using NoteEditor = NotesFixture;

TEST_F(NoteEditor, FormattingAppliesCommandsOnlyAndCountsPositionsLikeTheEditor) {
  seed({}, {}, {note("n1", "T", "x")});
  open(*find_note(stored(), "n1"));
  struct Case {
    const char* key;
    QString text;
    int start;
    int end;
    bool applied;
  };
  // The emoji is two of the editor's units and four bytes: the selection must still be "word".
  const QString text = QString::fromUtf8("\U0001F600 word");
  // The emoji takes units 0 and 1 and the space unit 2, so "word" runs from 3 up to but not
  // including 7. "date" and "pen-pink" are no formatting commands here and must give an empty
  // result. The negative positions of the last row must still leave the command applied.
  const Case cases[] = {
      {"bold", text, 3, 7, true},
      {"date", text, 3, 7, false},
      {"pen-pink", text, 3, 7, false},
      {"h1", text, -5, -1, true},
  };
  for (const auto& c : cases) {
    NoteFormatEdit result;
    run([&](MainWindow& w, AppState& s) {
      result = on_format_note(w, s, c.key, c.text, c.start, c.end);
    });
    EXPECT_EQ(result.applied, c.applied) << c.key;
    if (!c.applied) {
      EXPECT_EQ(result, NoteFormatEdit{}) << c.key;
      continue;
    }
    // The formatted text must also be in the draft, or the next save would write the text from
    // before the command.
    EXPECT_EQ(cell->borrow()->note_draft->body, result.text.toStdString()) << c.key;
  }
  NoteFormatEdit bold;
  // The result is worked out from the text passed in and not from the draft, which the rows above
  // have already changed, so the positions 3 and 7 still fit.
  run([&](MainWindow& w, AppState& s) { bold = on_format_note(w, s, "bold", text, 3, 7); });
  EXPECT_TRUE(bold.text.contains(u"**word**")) << bold.text.toStdString();
  // The selection lands on the formatted word, after the two units of the emoji.
  EXPECT_EQ(bold.text.mid(bold.start, bold.end - bold.start), u"**word**");
}

TEST(NoteEditorText, StoredNoBreakSpacesAndSeparatorsSurviveTheEditor) {
  // The editor shows U+00A0 as a space and U+2028/U+2029 as a line feed.
  struct Case {
    const char* name;
    const char* stored;
    const char* shown;
    const char* kept;
  };
  // What lies before and after the edited stretch keeps its stored characters; what lies inside is
  // taken as the editor shows it. In "the edited part is the editor's", the two no-break spaces
  // after a are unchanged text and stay, while c and the two plain spaces behind it are new, and b
  // closes the match from the end.
  const Case cases[] = {
      {"echo of the stored text", "a\u00a0b\u2028c", "a b\nc", "a\u00a0b\u2028c"},
      {"typing after them", "a\u00a0b\u2029", "a b\nxy", "a\u00a0b\u2029xy"},
      {"typing before them", "é\u00a0b", "éé b", "éé\u00a0b"},
      {"typing between two", "1\u00a02\u00a03", "1 2x 3", "1\u00a02x\u00a03"},
      {"a space typed where none was", "ab", "a b", "a b"},
      {"the edited part is the editor's", "a\u00a0\u00a0b", "a  c  b", "a\u00a0\u00a0c  b"},
      {"deleting one", "a\u00a0b", "ab", "ab"},
      {"emoji around", "\U0001F600\u00a0\U0001F600", "\U0001F600 x\U0001F600",
       "\U0001F600\u00a0x\U0001F600"},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    const QString kept =
        body_from_editor(QString::fromUtf8(c.stored), QString::fromUtf8(c.shown));
    EXPECT_EQ(kept.toStdString(), c.kept) << c.name;
    // Positions agree: every character of the editor is one of the body.
    EXPECT_EQ(kept.size(), QString::fromUtf8(c.shown).size()) << c.name;
  }
}

TEST_F(NoteEditor, TypingKeepsTheNoteNoBreakSpacesAndFormattingToo) {
  seed({}, {}, {note("n1", "T", "x")});
  open(*find_note(stored(), "n1"));
  {
    auto state = cell->borrow_mut();
    // Set directly in the draft, as a body that holds a no-break space before the editor has
    // reported any text.
    state->note_draft->body = "10\u00a0km";
  }
  // The editor sends a plain space, and only the exclamation mark is new. The no-break space lies
  // in the unchanged part before it, so the draft keeps it.
  edit("body", "10 km!");
  EXPECT_EQ(cell->borrow()->note_draft->body, "10\u00a0km!");
  NoteFormatEdit bold;
  run([&](MainWindow& w, AppState& s) {
    // Units 0 to 5 cover "10 km" and leave out the exclamation mark. The text has a plain space
    // once more, and the formatted result must have the stored one back.
    bold = on_format_note(w, s, "bold", QString::fromUtf8("10 km!"), 0, 5);
  });
  EXPECT_EQ(bold.text.toStdString(), "**10\u00a0km**!");
}

TEST_F(NoteEditor, TableTabIsAnsweredOnlyInsideATable) {
  const QString table = QStringLiteral("| a | b |\n| - | - |\n| c | d |");
  // Index 2 is inside the first cell of the heading row. The function works on the text and the
  // cursor alone, so this test needs no stored or open note.
  const NoteTableEdit inside = on_note_table_tab(table, 2, false);
  EXPECT_TRUE(inside.handled);
  EXPECT_FALSE(inside.body.isEmpty());
  EXPECT_GE(inside.cursor, inside.start);
  // An unhandled key gives back a default result, so the caller can tell that nothing in the text
  // is to change.
  EXPECT_EQ(on_note_table_tab(QStringLiteral("plain text"), 3, false), NoteTableEdit{});
  // A negative cursor counts as the start.
  EXPECT_EQ(on_note_table_tab(table, -4, false), on_note_table_tab(table, 0, false));
}

TEST_F(NoteEditor, TickingAChecklistItemSavesAtOnce) {
  seed({}, {}, {note("n1", "List", "- [ ] milk\n- [ ] eggs")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) {
    on_set_note_preview(w, s, true);
    // Items are counted from 0, so 1 is the eggs. The manual clock is not advanced before the
    // store is read, which proves that the tick does not wait for the autosave's pause.
    on_toggle_note_check(w, s, 1);
  });
  EXPECT_EQ(find_note(stored(), "n1")->body, "- [ ] milk\n- [x] eggs");
  RowModel* blocks = window->get_open_note().blocks;
  ASSERT_NE(blocks, nullptr);
  ASSERT_EQ(blocks->rowCount(), 2);
  // The rendered row must follow as well; the store alone would be right even with an old preview
  // on show.
  EXPECT_TRUE(blocks->row<ReaderBlock>(1).done);
  // Out of range or negative: nothing changes.
  run([](MainWindow& w, AppState& s) {
    on_toggle_note_check(w, s, -1);
    on_toggle_note_check(w, s, 7);
  });
  EXPECT_EQ(find_note(stored(), "n1")->body, "- [ ] milk\n- [x] eggs");
}

// What a screen reader reads of each rendered row: the text without its marks, a link's label
// without its target, and nothing for a row without text.
TEST_F(NoteEditor, RenderedRowsReadAsPlainText) {
  seed({}, {}, {note("n1", "Read", "# Cell *respiration*\nMore in [the book](https://example.org)"
                                   "\n\n- [x] **read** `ch 7`\n```\ncode\n```")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) { on_set_note_preview(w, s, true); });
  RowModel* blocks = window->get_open_note().blocks;
  ASSERT_NE(blocks, nullptr);
  std::vector<std::pair<QString, QString>> read;
  for (int i = 0; i < blocks->rowCount(); ++i) {
    const auto row = blocks->row<ReaderBlock>(i);
    read.emplace_back(row.kind, row.plain);
  }
  // Seven lines of text give five rows: the three lines of the code fence become a single row,
  // whose plain text is empty. The empty line keeps a row of its own between the paragraph and the
  // checklist item.
  const std::vector<std::pair<QString, QString>> expected{
      {u"h1"_qs, u"Cell respiration"_qs}, {u"p"_qs, u"More in the book"_qs}, {u"blank"_qs, {}},
      {u"check"_qs, u"read ch 7"_qs},     {u"code"_qs, {}}};
  EXPECT_EQ(read, expected);
}

// The kinds of the rendered rows of bodies at the edges: an empty body has none (the reader
// shows its hint instead), while white space and line feeds alone still give rows.
TEST(RenderedNoteRows, EmptyAndBlankBodies) {
  struct Case {
    const char* body;
    std::vector<QString> kinds;
  };
  // A line feed separates lines, so one alone makes two blank rows, and "a" followed by one makes
  // a paragraph and a blank. In the numbered list the empty line becomes a row between the items
  // and does not end the numbering kind. Only the body without any character has no rows.
  const Case cases[] = {
      {"", {}},
      {"\n", {u"blank"_qs, u"blank"_qs}},
      {"   ", {u"blank"_qs}},
      {"a\n", {u"p"_qs, u"blank"_qs}},
      {"1. a\n2. b\n\n3. c", {u"ol"_qs, u"ol"_qs, u"blank"_qs, u"ol"_qs}},
  };
  for (const auto& c : cases) {
    std::vector<QString> kinds;
    for (const auto& block : render_note_blocks(c.body, {})) kinds.push_back(block.kind);
    EXPECT_EQ(kinds, c.kinds) << c.body;
  }
}

TEST_F(NoteEditor, ChangingTheClassStartsTheSave) {
  seed({planner_fixture::named_class("c1", "Biology")}, {}, {note("n1", "T", "x")});
  open(*find_note(stored(), "n1"));
  {
    auto state = cell->borrow_mut();
    // Like a text edit, this changes the draft and starts the pause, so it needs the cell for the
    // later save besides the state borrowed now.
    on_set_note_class(*window, cell, *state, "c1");
  }
  EXPECT_EQ(window->get_note_status().status_text, "Saving…");
  EXPECT_EQ(window->get_open_note().class_name, "Biology");
  // The window already names the new class, while the store keeps the old empty one until the
  // pause is over.
  EXPECT_EQ(find_note(stored(), "n1")->class_id, "");
  // No further edit: the autosave alone writes the class and clears "Saving…".
  timers.advance(500ms);
  EXPECT_EQ(find_note(stored(), "n1")->class_id, "c1");
  EXPECT_EQ(window->get_note_status().status_text, "Saved");
}

// ---- Navigation and lifecycle ----------------------------------------------------------------

using NoteLifecycle = NotesFixture;

TEST_F(NoteLifecycle, NewNotesTakeTheChosenNotebook) {
  auto dropped = planner_fixture::named_class("c2", "Chemistry");
  // Any time set here marks the class as deleted; it stays in the planner, unlike "gone", which no
  // class ever had.
  dropped.deleted_at = 5;
  seed({planner_fixture::named_class("c1", "Biology"), dropped}, {}, {});
  // A notebook still shown after its class went files its new notes in the Inbox.
  const std::pair<const char*, const char*> cases[] = {
      {"*", ""}, {"", ""}, {"c1", "c1"}, {"c2", ""}, {"gone", ""}};
  // Both "*" and the empty name stand for no class. Of the others just "c1" is a live class, so it
  // alone is passed on to the new note.
  for (const auto& [notebook, class_id] : cases) {
    run([&](MainWindow& w, AppState& s) {
      on_open_class_notes(w, s, notebook);
      on_new_note(w, s);
    });
    // Borrowed inside the loop body, so it is given back before the next round's handlers need the
    // cell.
    const auto state = cell->borrow();
    ASSERT_TRUE(state->note_draft.has_value());
    EXPECT_EQ(state->note_draft->class_id, class_id) << notebook;
    EXPECT_EQ(state->note_draft->date, format_note_date(clock_today()));
    EXPECT_EQ(state->note_draft->id.size(), 36u);
  }
  // Each round leaves the blank note of the one before, and none of them may have been written on
  // the way.
  EXPECT_TRUE(stored().notes.empty());

  // A new page after a note of a class that has since gone goes to the Inbox too; the note
  // left, saved into a class that is only deleted, brings that class back, and the new page
  // follows it there.
  for (const auto& [class_id, page_class] :
       {std::pair<const char*, const char*>{"gone", ""}, {"c2", "c2"}}) {
    auto orphan = note("orphan", "Old", "x");
    orphan.class_id = class_id;
    // The orphan was never stored: it exists as the draft alone, and leaving it for the new page
    // is what saves it.
    open(orphan);
    run([](MainWindow& w, AppState& s) { new_note_in_class(w, s); });
    EXPECT_EQ(cell->borrow()->note_draft->class_id, page_class) << class_id;
  }
  const auto after = stored();
  // Saving the orphan brought the deleted class back in the store too, not merely in memory. For
  // "gone" there was nothing to bring back, so that page went to the Inbox.
  EXPECT_NE(after.find_live_class("c2"), nullptr);
  {
    auto kept = note("kept", "Old", "x");
    kept.class_id = "c1";
    open(kept);
    run([](MainWindow& w, AppState& s) { new_note_in_class(w, s); });
    EXPECT_EQ(cell->borrow()->note_draft->class_id, "c1");
  }
}

TEST_F(NoteLifecycle, DeletingANoteOffersAnUndoButANewOneLeavesNoTrace) {
  seed({}, {}, {note("n1", "Cell biology", "x")});
  run([](MainWindow& w, AppState& s) { on_new_note(w, s); });
  {
    auto state = cell->borrow_mut();
    // The open note was never stored, so deleting it only drops the draft. There is nothing an
    // undo could restore, and none is offered.
    on_delete_note(*window, cell, *state);
    EXPECT_FALSE(state->pending_undo.has_value());
    EXPECT_FALSE(state->note_draft.has_value());
  }
  EXPECT_EQ(stored().notes.size(), 1u);

  open(*find_note(stored(), "n1"));
  {
    auto state = cell->borrow_mut();
    on_delete_note(*window, cell, *state);
    ASSERT_TRUE(state->pending_undo.has_value());
    EXPECT_EQ(state->pending_undo->label, "Cell biology deleted");
    EXPECT_EQ(state->pending_undo->kind, UndoKind::NoteDeleted);
    EXPECT_FALSE(state->note_draft.has_value());
  }
  // The row stays in the store with a deletion time, which is what an undo can clear again. The
  // list and the Inbox count must leave it out all the same.
  EXPECT_TRUE(find_note(stored(), "n1")->deleted_at.has_value());
  EXPECT_EQ(window->get_note_list()->rowCount(), 0);
  EXPECT_EQ(window->get_inbox_note_count(), 0);
}

TEST_F(NoteLifecycle, TodaysNoteOpensTheClassNoteOfTodayOrStartsOne) {
  const std::string today = format_note_date(clock_today());
  auto todays = note("today", "Lecture", "x", 5);
  todays.class_id = "c1";
  todays.date = today;
  // Has a later edit time than today's note, 9 against 5, but another date. Opening it would mean
  // that the choice went by the last edit and not by the day.
  auto older = note("older", "Old", "y", 9);
  older.class_id = "c1";
  seed({planner_fixture::named_class("c1", "Biology")}, {}, {todays, older});
  // Connects the window's callbacks to the handlers; without it the two invoke calls below would
  // reach nothing.
  wire_notes(*window, cell);
  window->invoke_take_todays_note("c1");  // as the class card's button raises it
  EXPECT_EQ(open_id(), "today");
  // The notebook shown moves to the class of the note, so that the opened note is among those
  // listed.
  EXPECT_EQ(cell->borrow()->class_filter, "c1");
  // The notes page's card and strip say whether the class is on now; when it is not, a new
  // note starts even though one of today exists.
  window->invoke_take_class_note("c1", true);
  EXPECT_EQ(open_id(), "today");
  window->invoke_take_class_note("c1", false);
  const auto state = cell->borrow();
  EXPECT_NE(state->note_draft->id, "today");
  EXPECT_EQ(state->note_draft->class_id, "c1");
  EXPECT_EQ(state->note_draft->date, today);
}

TEST_F(NoteLifecycle, TheLayoutChoiceIsKept) {
  for (const bool widgets : {true, false}) {
    run([&](MainWindow& w, AppState& s) { on_set_notes_layout(w, s, widgets); });
    EXPECT_EQ(window->get_notes_widgets_layout(), widgets);
    auto state = cell->borrow_mut();
    // The choice is kept in the device settings as a word. Both values are tried, so a default
    // that happens to match cannot hide a choice that was not written.
    EXPECT_EQ(*state->store.device_settings().get("notes.layout"), widgets ? "widgets" : "covers");
  }
}

// An opener that records what reached it, and can hold the caller until the test lets it go.
class GatedOpener : public integrations::LinkOpener {
 public:
  // Goes through run, so an address is recorded whichever of the two is called. The exit status is
  // dropped here: just a failure to run counts as an error.
  std::expected<void, std::string> open(std::string_view address) override {
    auto ran = run(address);
    if (!ran) return std::unexpected(ran.error());
    return {};
  }
  std::expected<int, std::string> run(std::string_view address) override {
    std::unique_lock lock(mutex);
    seen.emplace_back(address);
    thread = std::this_thread::get_id();
    // Announced before the wait, so the test learns that the opener was reached while the call is
    // still held. A wait on the condition releases the mutex, which lets the test look at the
    // records and open the gate.
    reached.notify_all();
    released.wait(lock, [&] { return open_gate; });
    // Read after the gate has opened, so the outcome belongs to the released call.
    if (fail) return std::unexpected(std::string("the browser is missing"));
    return exit_status;
  }
  std::mutex mutex;
  std::condition_variable reached;
  std::condition_variable released;
  std::vector<std::string> seen;
  std::thread::id thread;
  // Open from the start, so a call returns at once unless a test closes the gate first.
  bool open_gate = true;
  bool fail = false;
  int exit_status = 0;
};

TEST_F(NoteLifecycle, OnlyWebAndMailLinksReachTheOpener) {
  auto opener = std::make_shared<GatedOpener>();
  cell->borrow_mut()->adapters.links = opener;
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "  HTTPS://example.org/a ",
                           "mailto:tutor@example.org", "/home/me/.bashrc", "ftp://example.org",
                           "http://example.org"}) {
    on_open_note_link(*cell->borrow(), link);
  }
  // The scheme is recognised in capitals as well, and the spaces around an address are cut off,
  // but its spelling is passed on as typed. Script, file and ftp addresses and bare paths are
  // dropped.
  EXPECT_EQ(opener->seen,
            (std::vector<std::string>{"HTTPS://example.org/a", "mailto:tutor@example.org",
                                      "http://example.org"}));
}

// ---- Home models ------------------------------------------------------------------------------

using NotesHomeModels = NotesFixture;

TEST_F(NotesHomeModels, ListsLiveNotesByNotebookAndSortsNotebooksByName) {
  std::vector<domain::Note> notes;
  for (int i = 0; i < 7; ++i)
    notes.push_back(note(("i" + std::to_string(i)).c_str(), "Inbox", "x"));
  auto bio = note("b1", "Cells", "mitosis");
  bio.class_id = "z";
  auto gone = note("gone", "Deleted", "x");
  gone.deleted_at = 5;
  notes.push_back(bio);
  notes.push_back(gone);
  seed({planner_fixture::named_class("z", "Zoology"), planner_fixture::named_class("a", "art")}, {},
       notes);
  run([](MainWindow& w, AppState& s) { after_change(w, s, Changed::NotesPage); });

  RowModel* books = window->get_notebooks();
  // The classes were seeded the other way round. Plain character order would put the capital Z
  // before the small a, so "art" coming first shows that case is ignored.
  ASSERT_EQ(books->rowCount(), 2);
  EXPECT_EQ(books->row<NotebookEntry>(0).name, "art");
  EXPECT_EQ(books->row<NotebookEntry>(1).note_count, 1);
  EXPECT_EQ(window->get_inbox_note_count(), 7);
  // Seven notes of the Inbox and one of Zoology; the deleted one is left out.
  EXPECT_EQ(window->get_note_list()->rowCount(), 8);  // every live note under "*"
  EXPECT_EQ(window->get_notebook_header().subtitle, "Notes without a class · No notes yet");
  // The home page shows at most six of the Inbox's seven notes, although the count above tells
  // them all.
  EXPECT_EQ(window->get_notes_home().inbox->rowCount(), 6);
  EXPECT_EQ(window->get_notes_home().inbox->row<NoteEntry>(0).meta, "Quick note");

  run([](MainWindow& w, AppState& s) {
    on_open_class_notes(w, s, "z");
    on_search_notes(w, s, "mito");
  });
  // The notebook and the search both apply. "mito" occurs in the body of the note and not in its
  // title, so bodies are searched too.
  ASSERT_EQ(window->get_note_list()->rowCount(), 1);
  // Just the first nine characters are compared: the seven of the name, a space and the dot. What
  // follows is not part of this test.
  EXPECT_EQ(window->get_note_list()->row<NoteEntry>(0).meta.left(9), "Zoology ·");
  EXPECT_EQ(window->get_notebook_header().name, "Zoology");
  EXPECT_TRUE(window->get_notebook_header().subtitle.endsWith(u"1 note"));
  run([](MainWindow& w, AppState& s) { on_open_class_notes(w, s, ""); });
  EXPECT_EQ(window->get_notebook_header().subtitle, "Notes without a class · 7 notes");
}

// Deleting the class whose notebook is open leaves the Inbox's header: no old name, badge or
// edit button of a class that is gone.
TEST_F(NotesHomeModels, TheOpenNotebooksClassDeletedShowsTheInboxHeader) {
  auto inbox = note("i1", "Loose", "x");
  auto bio = note("b1", "Cells", "mitosis");
  bio.class_id = "z";
  seed({planner_fixture::named_class("z", "Zoology")}, {}, {inbox, bio});
  run([](MainWindow& w, AppState& s) { on_open_class_notes(w, s, "z"); });
  ASSERT_EQ(window->get_notebook_header().id, "z");
  run([&](MainWindow& w, AppState& s) {
    // The deletion applies to the class being edited, so the editor has to be opened on "z" first.
    on_edit_class(w, s, "z");
    on_delete_class(w, cell, s);
  });
  const NotebookHeader header = window->get_notebook_header();
  // An empty id is the Inbox. Besides the name, the initials and the live flag are checked, since
  // a header that was updated in part would still offer to edit the deleted class.
  EXPECT_EQ(header.id, "");
  EXPECT_EQ(header.name, "Inbox");
  EXPECT_EQ(header.initials, "IN");
  EXPECT_FALSE(header.live);
  EXPECT_TRUE(header.subtitle.startsWith(u"Notes without a class · "));
}

// The search keeps each note's searched text and preview between keys: an edit of the note must
// still reach both, and a key leaves the rest of the page as it was.
TEST_F(NotesHomeModels, TheSearchFollowsAnEditedNote) {
  seed({}, {}, {note("a", "Cells", "mitosis and meiosis"), note("b", "Plants", "photosynthesis")});
  const auto search = [&](const char* text) {
    run([text](MainWindow& w, AppState& s) { on_search_notes(w, s, QString::fromUtf8(text)); });
  };
  // Reads the list model again at each call, so the lambda can be used before and after a rebuild.
  const auto titles = [&] {
    std::vector<QString> out;
    RowModel* list = window->get_note_list();
    for (int i = 0; i < list->rowCount(); ++i) out.push_back(list->row<NoteEntry>(i).title);
    return out;
  };
  run([](MainWindow& w, AppState& s) { after_change(w, s, Changed::NotesPage); });
  RowModel* inbox = window->get_notes_home().inbox;
  ASSERT_EQ(inbox->rowCount(), 2);

  // In capitals while the note has small letters, so the match must ignore case.
  search("MITO");
  EXPECT_EQ(titles(), (std::vector<QString>{"Cells"}));
  // The search narrows the list alone; the Inbox on the home page keeps both notes.
  EXPECT_EQ(window->get_notes_home().inbox->rowCount(), 2);

  run([](MainWindow& w, AppState& s) {
    // Picks the note by its id because the order in the planner is not assumed. It is a copy, so
    // the new body reaches the page through the store and the reload.
    auto edited = s.planner.notes.at(0).id == "a" ? s.planner.notes.at(0) : s.planner.notes.at(1);
    edited.body = "osmosis";
    ASSERT_TRUE(s.store.notes().save(edited).has_value());
    after_change(w, s, Changed::Notes);
  });
  // "MITO" is still being searched for, and the edited note no longer holds it. An old kept text
  // would still match here, without any new key being typed.
  EXPECT_TRUE(titles().empty());
  search("osmo");
  ASSERT_EQ(titles(), (std::vector<QString>{"Cells"}));
  EXPECT_EQ(window->get_note_list()->row<NoteEntry>(0).preview, "osmosis");
  search("");
  EXPECT_EQ(titles().size(), 2U);
}

// ---- Exports ----------------------------------------------------------------------------------

using NoteExports = NotesFixture;

TEST_F(NoteExports, FileNamesKeepOnlyPlainCharacters) {
  // Each character outside the plain set becomes one underscore, even if it takes two bytes, as in
  // "R_vision". Spaces stay. The dots and slashes at the start of "../../etc/passwd" become six
  // underscores, so no part of a title can act as a folder in the path. A title without text gets
  // a fixed name.
  const std::pair<domain::Note, const char*> cases[] = {
      {note("a", "Lab 3: pH / buffers", ""), "Lab 3_ pH _ buffers"},
      {note("b", "", ""), "Untitled note"},
      {note("c", "Révision", ""), "R_vision"},
      {note("d", "../../etc/passwd", ""), "______etc_passwd"},
  };
  for (const auto& [n, stem] : cases) EXPECT_EQ(export_file_stem(n), stem);
}

TEST_F(NoteExports, FilesAreNewPrivateAndNeverFollowLinks) {
  ScratchDir dir;
  const auto target = dir.path / "victim.txt";
  { std::ofstream(target) << "precious"; }
  // Leads to a file with known content, so a write that went through the link would show as a
  // change there.
  const auto link = dir.path / "link.docx";
  fs::create_symlink(target, link);

  // A new file refuses a link or a file in its place.
  EXPECT_FALSE(write_new_file(link, "x").has_value());
  EXPECT_FALSE(write_new_file(target, "x").has_value());
  EXPECT_EQ(read_file(target), "precious");
  const auto fresh = dir.path / "fresh.html";
  ASSERT_TRUE(write_new_file(fresh, "page").has_value());
  struct stat info {};
  ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
  // Masking with 0777 leaves the permission bits, of which just the owner's reading and writing
  // may be set.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Replacing a link puts a file where the link was; the file it pointed to is untouched.
  ASSERT_TRUE(replace_file(link, "doc").has_value());
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(read_file(link), "doc");
  EXPECT_EQ(read_file(target), "precious");
  // A plain file in the place is replaced as well, so refusing an existing file is the rule of
  // write_new_file alone.
  ASSERT_TRUE(replace_file(target, "new").has_value());
  EXPECT_EQ(read_file(target), "new");
  // No half-written files are left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 3);
  // A folder that does not exist fails cleanly.
  EXPECT_FALSE(replace_file(dir.path / "missing" / "x.docx", "doc").has_value());
}

TEST_F(NoteExports, TheTemporaryFolderMustBePrivate) {
  ScratchDir dir;
  const auto made = private_temp_dir(dir.path);
  ASSERT_TRUE(made.has_value()) << made.error();
  struct stat info {};
  // lstat looks at the entry itself and would not follow a link, so the mode is that of the folder
  // just made.
  ASSERT_EQ(::lstat(made->c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A second call must accept the folder the first one left and not fail because it exists.
  EXPECT_EQ(private_temp_dir(dir.path), made);  // found again

  ::chmod(made->c_str(), 0755);
  // The folder was opened up to other users just before. It must be refused as it is, not quietly
  // used or tightened.
  EXPECT_FALSE(private_temp_dir(dir.path).has_value());
  fs::remove(*made);
  fs::create_directories(dir.path / "elsewhere");
  ::chmod((dir.path / "elsewhere").c_str(), 0700);
  // The folder behind the link has the right mode, 0700, so the refusal below is due to the link
  // and not to the permissions.
  fs::create_directory_symlink(dir.path / "elsewhere", *made);
  EXPECT_FALSE(private_temp_dir(dir.path).has_value());
}

// A temporary directory that is not there, or not a folder, is told with the note; nothing is
// opened.
TEST_F(NoteExports, PrintingWithoutATemporaryFolderSaysSo) {
  ScratchDir dir;
  { std::ofstream(dir.path / "plain") << "x"; }
  seed({}, {}, {note("n1", "Essay", "draft")});
  open(*find_note(stored(), "n1"));
  for (const fs::path& tmp : {dir.path / "missing", dir.path / "plain"}) {
    SCOPED_TRACE(tmp);
    // Sets the variable for this round and ends with the loop body, so the second folder is not
    // tried under the first one's setting.
    testing::ScopedVariable tmpdir("TMPDIR", tmp.string());
    // Cleared so that the message of the round before cannot pass for this one's.
    run([](MainWindow&, AppState& s) { s.note_error.clear(); });
    run([&](MainWindow& w, AppState& s) { on_print_note(w, cell, s); });
    // rfind with position 0 asks whether the text begins with the prefix. What follows depends on
    // the system's reason and is not compared.
    EXPECT_EQ(error().rfind("Could not open the print dialog: ", 0), 0u) << error();
  }
  // The cast holds because this test leaves the fixture's recording opener in place; a test that
  // installs another one must not use it.
  const auto* links =
      static_cast<integrations::RecordingLinkOpener*>(cell->borrow()->adapters.links.get());
  EXPECT_TRUE(links->opened().empty());
}

TEST_F(NoteExports, WordExportWritesTheEditedTextWhereChosen) {
  ScratchDir dir;
  seed({}, {}, {note("n1", "Lab 3: pH / buffers", "stored text")});
  open(*find_note(stored(), "n1"));
  // The clock is not advanced afterwards, so the store still has the old text and the export can
  // only have it from the draft.
  edit("body", "edited text not yet saved");
  auto files = std::make_shared<testing::FakeFiles>();
  // A reference into the fake chooser, so each new value set here is its answer to the next
  // question.
  std::optional<fs::path>& answer = files->answer;
  answer = dir.path / "lab.docx";
  // Takes the place of the file dialog as long as it lives, so no real dialog opens during the
  // exports.
  ScopedFileChooser chooser(files);
  run([](MainWindow& w, AppState& s) { on_export_note_word(w, s); });
  ASSERT_EQ(files->titles.size(), 1u);
  EXPECT_EQ(files->suggested[0], "Lab 3_ pH _ buffers.docx");
  EXPECT_EQ(files->titles[0], "Export note as Microsoft Word");
  const std::string bytes = read_file(dir.path / "lab.docx");
  // A Word document is a ZIP archive, and those begin with "PK". Finding the text among the raw
  // bytes works because that part is not compressed; with compression the next check would have to
  // unpack the file first.
  EXPECT_EQ(bytes.substr(0, 2), "PK");
  EXPECT_NE(bytes.find("edited text not yet saved"), std::string::npos);
  EXPECT_EQ(error(), "");

  // Cancelled: nothing happens. A folder that is not there: the note says so.
  answer.reset();
  run([](MainWindow& w, AppState& s) { on_export_note_word(w, s); });
  EXPECT_EQ(error(), "");
  answer = dir.path / "missing" / "lab.docx";
  run([](MainWindow& w, AppState& s) { on_export_note_word(w, s); });
  EXPECT_EQ(error().rfind("Could not export this note: ", 0), 0u) << error();
  EXPECT_EQ(window->get_open_note().error.toStdString(), error());
}

TEST_F(NoteExports, PrintingDoesNotWaitForTheBrowserAndReportsAFailedOpen) {
  ScratchDir dir;
  // Kept to be put back at the end. Qt gives a null array for a variable that is not set, which
  // differs from one set to nothing.
  const QByteArray old_tmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", dir.path.c_str());
  auto opener = std::make_shared<GatedOpener>();
  // Closed before the print, so the opener blocks until the test lets it go, and then fails.
  opener->open_gate = false;
  opener->fail = true;
  cell->borrow_mut()->adapters.links = opener;
  seed({}, {}, {note("n1", "Essay", "draft & <plan>")});
  open(*find_note(stored(), "n1"));

  // If the opener were run on this thread, the call would never return, as the gate is opened
  // further down.
  run([&](MainWindow& w, AppState& s) { on_print_note(w, cell, s); });
  // The handler has returned while the opener is still held.
  {
    std::unique_lock lock(opener->mutex);
    // The condition is looked at before waiting, so a notification that came earlier is not
    // missed. The limit keeps a failing test from hanging.
    ASSERT_TRUE(opener->reached.wait_for(lock, 10s, [&] { return !opener->seen.empty(); }));
    EXPECT_NE(opener->thread, std::this_thread::get_id());
    // Changed under the mutex the opener waits with; it sees the new value when it wakes.
    opener->open_gate = true;
    opener->released.notify_all();
  }
  const fs::path page = opener->seen.at(0);
  // The page lies in a folder named after the user's id inside the temporary directory, so users
  // sharing that directory have folders of their own.
  EXPECT_EQ(page.parent_path(), dir.path / ("quillmark-" + std::to_string(::getuid())));
  struct stat info {};
  ASSERT_EQ(::lstat(page.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The note's own signs must appear escaped, or the browser would read "<plan>" as a tag and not
  // show it.
  EXPECT_NE(read_file(page).find("draft &amp; &lt;plan&gt;"), std::string::npos);

  // The failure comes back to the window's thread and shows with the note.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // The worker's result has to be delivered by the event loop, which this test does not otherwise
  // run. The loop ends at the first message or at the deadline.
  while (error().empty() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_EQ(error(), "Could not open the print dialog: the browser is missing");

  // A second print writes a second page.
  opener->fail = false;
  run([&](MainWindow& w, AppState& s) { on_print_note(w, cell, s); });
  {
    std::unique_lock lock(opener->mutex);
    ASSERT_TRUE(opener->reached.wait_for(lock, 10s, [&] { return opener->seen.size() == 2; }));
  }
  // A new name each time leaves the first page alone, which a browser may still be showing.
  EXPECT_NE(opener->seen[0], opener->seen[1]);
  // A null value means the variable was not set before, so it is removed again and not left behind
  // as an empty one.
  if (old_tmp.isNull()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", old_tmp);
  }
}

// The system's opener is run and its exit status read: one that fails says so with the note.
TEST_F(NoteExports, PrintingReportsAnOpenerThatEndsInFailure) {
  ScratchDir dir;
  const QByteArray old_tmp = qgetenv("TMPDIR");
  const QByteArray old_path = qgetenv("PATH");
  qputenv("TMPDIR", dir.path.c_str());
  // The scratch folder is the whole search path, so the xdg-open written below is the one that
  // runs and no browser can start.
  qputenv("PATH", dir.path.c_str());
  cell->borrow_mut()->adapters.links = std::make_shared<integrations::SystemLinkOpener>();
  seed({}, {}, {note("n1", "Essay", "draft")});
  open(*find_note(stored(), "n1"));
  struct Case {
    int status;
    const char* shown;
  };
  // Both failing statuses lead to the same words, as the number itself is not told. Status 0 must
  // leave the note without a message.
  const Case cases[] = {
      {4, "Could not open the print dialog: the browser could not open the print page"},
      {3, "Could not open the print dialog: the browser could not open the print page"},
      {0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const fs::path opener = dir.path / "xdg-open";
    const fs::path done = dir.path / "opened";
    // Removed at the start of each round, so its presence means that this round's opener has run.
    fs::remove(done);
    // The marker is made with the shell's own ":" and a redirection, because with this PATH the
    // script would not find a program such as touch. The stream is a temporary and closes with the
    // statement, so the script is complete before it is run.
    std::ofstream(opener) << "#!/bin/sh\n: > '" << done.string() << "'\nexit " << c.status << "\n";
    ::chmod(opener.c_str(), 0700);
    run([](MainWindow&, AppState& s) { s.note_error.clear(); });
    run([&](MainWindow& w, AppState& s) { on_print_note(w, cell, s); });
    // The opener ran; its end reaches the window's thread soon after.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits for the script itself. The event loop is not needed for that, so plain sleeping is
    // enough.
    while (!fs::exists(done) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(fs::exists(done));
    // A failure may take up to 10 s and ends the wait as soon as it is told. A success has nothing
    // to wait for, so 1 s is given in which no message may appear.
    const auto settle = std::chrono::steady_clock::now() + (c.shown[0] == 0 ? 1s : 10s);
    while (error().empty() && std::chrono::steady_clock::now() < settle) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(error(), c.shown);
  }
  qputenv("PATH", old_path);
  if (old_tmp.isNull()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", old_tmp);
  }
}

// ---- Note tools -------------------------------------------------------------------------------

using NoteTools_ = NotesFixture;

TEST_F(NoteTools_, AFailedTidyLeavesTheNoteAsItWas) {
  // A new note in a planner that holds 400 notes cannot be stored at all.
  const std::string messy = "SHOPPING\neggs\nmilk";
  seed({}, {}, {note("n0", "First", "a")});
  run([&](MainWindow& w, AppState& s) {
    // 399 notes in memory beside the stored one fill the planner, so the draft "fresh" is refused
    // as the one too many.
    for (int i = 1; i < 400; ++i) {
      s.planner.notes.push_back(note(("m" + std::to_string(i)).c_str(), "x", "y"));
    }
    s.note_draft = note("fresh", "Shopping", messy.c_str());
    s.open_note_id = "fresh";
    note_tools::open_tidy(w, s);
  });
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::TidyNoteSheet));
  // Makes sure there is something to apply; with an unchanged text the failure below would prove
  // nothing.
  ASSERT_TRUE(window->note_tools_actions()->get_note_tools().tidy_changed);
  run([](MainWindow& w, AppState& s) { note_tools::apply_tidy(w, s); });
  EXPECT_EQ(find_note(stored(), "fresh"), nullptr);
  const auto state = cell->borrow();
  EXPECT_EQ(state->note_draft->body, messy);
  // The failure is told in the sheet's status and not with the note, which would otherwise show a
  // second message under the editor.
  EXPECT_EQ(state->note_error, "");
  EXPECT_EQ(window->note_tools_actions()->get_note_tools().status,
            "Couldn't save the tidied note. Your original is unchanged.");
}

// A title that cannot be stored stops only the title: the tidied body is stored.
TEST_F(NoteTools_, ARefusedTitleLeavesTheTidyToTheBody) {
  seed({}, {}, {note("n1", "Shopping", "SHOPPING\neggs\nmilk")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) {
    // One character over the limit, set in the draft so that applying the tidy saves it together
    // with the new body.
    s.note_draft->title = std::string(201, 'T');
    note_tools::open_tidy(w, s);
  });
  run([](MainWindow& w, AppState& s) { note_tools::apply_tidy(w, s); });
  const auto data = stored();
  const auto* saved = find_note(data, "n1");
  ASSERT_NE(saved, nullptr);
  EXPECT_NE(saved->body, "SHOPPING\neggs\nmilk");
  EXPECT_EQ(saved->title, "Shopping");
  EXPECT_EQ(error(), "Keep the title under 200 characters.");
  // The sheet closes because the body was stored; the refused title is told with the note instead.
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
}

TEST_F(NoteTools_, UndoTidyIsOfferedWhileTheTidiedTextStands) {
  const std::string messy = "SHOPPING\neggs\nmilk";
  seed({}, {}, {note("n1", "Shopping", messy.c_str()), note("n2", "Other", "o")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) { note_tools::open_tidy(w, s); });
  ASSERT_TRUE(window->note_tools_actions()->get_note_tools().tidy_changed);
  run([](MainWindow& w, AppState& s) { note_tools::apply_tidy(w, s); });
  // Asks the window again at each call, so it shows what the controls would show at that moment.
  const auto undo_offered = [&] {
    return window->note_tools_actions()->get_note_tools().undo_available;
  };
  EXPECT_TRUE(undo_offered());
  EXPECT_EQ(window->get_sheet(), 0);
  const std::string tidied = find_note(stored(), "n1")->body;
  EXPECT_NE(tidied, messy);

  // One more character makes the body differ from the tidied text, and putting the old text back
  // now would lose it, so the offer goes away.
  edit("body", tidied + "!");
  timers.advance(500ms);
  EXPECT_FALSE(undo_offered());
  // Typing the exact tidied text back makes an undo possible again. The note is left and reopened
  // below to show that the offer was hidden and not dropped.
  edit("body", tidied);
  timers.advance(500ms);
  run([](MainWindow& w, AppState& s) { on_select_note(w, s, "n2"); });
  EXPECT_FALSE(undo_offered());
  run([](MainWindow& w, AppState& s) { on_select_note(w, s, "n1"); });
  // The offer belongs to "n1" and to this text: it is hidden while "n2" is open and returns with
  // the note.
  EXPECT_TRUE(undo_offered());
  run([](MainWindow& w, AppState& s) { on_select_note(w, s, "n2"); });
  // Undo with another note open drops the record and changes nothing.
  run([](MainWindow& w, AppState& s) {
    note_tools::undo_tidy(w, s);
    on_select_note(w, s, "n1");
  });
  EXPECT_FALSE(undo_offered());
  EXPECT_EQ(find_note(stored(), "n1")->body, tidied);
}

TEST_F(NoteTools_, UndoTidyNeverWritesOverLaterEdits) {
  seed({}, {}, {note("n1", "Shopping", "SHOPPING\neggs\nmilk")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) { note_tools::open_tidy(w, s); });
  run([](MainWindow& w, AppState& s) { note_tools::apply_tidy(w, s); });
  // A line added after the tidy and saved by the pause, so draft and store agree on a text that is
  // no longer the tidied one.
  const std::string edited = find_note(stored(), "n1")->body + "\nbread";
  edit("body", edited);
  timers.advance(500ms);
  // A control still showing from before the edit: the edit stands.
  run([](MainWindow& w, AppState& s) { note_tools::undo_tidy(w, s); });
  EXPECT_EQ(find_note(stored(), "n1")->body, edited);
  EXPECT_EQ(cell->borrow()->note_draft->body, edited);
}

TEST_F(NoteTools_, TheTidyReviewLivesOnlyWhileItsSheetIsOpen) {
  const std::string messy = "SHOPPING\neggs\nmilk";
  seed({}, {}, {note("n1", "Shopping", messy.c_str())});
  open(*find_note(stored(), "n1"));
  const auto tools = [&] { return window->note_tools_actions()->get_note_tools(); };
  run([](MainWindow& w, AppState& s) { note_tools::open_tidy(w, s); });
  ASSERT_TRUE(tools().tidy_changed);
  EXPECT_GT(tools().diff_rows->rowCount(), 0);

  // The way a closing sheet goes through the app: it must throw the review away, including both of
  // its lists, and not just hide it.
  run([](MainWindow& w, AppState& s) { reset_drafts(w, s, DraftAction::CloseSheet, s.page); });
  EXPECT_FALSE(tools().tidy_changed);
  EXPECT_EQ(tools().diff_rows->rowCount(), 0);
  EXPECT_EQ(tools().tidied_blocks->rowCount(), 0);
  // An apply raised after the sheet closed changes nothing.
  run([](MainWindow& w, AppState& s) { note_tools::apply_tidy(w, s); });
  // The review is gone, so there is nothing left to apply, and without an apply no undo may be
  // offered either.
  EXPECT_EQ(find_note(stored(), "n1")->body, messy);
  EXPECT_FALSE(tools().undo_available);
}

TEST_F(NoteTools_, QuickTasksFromANote) {
  seed({planner_fixture::named_class("c1", "Biology")}, {}, {note("n1", "Cells", "x")});
  auto class_note = note("n2", "Mitosis", "y");
  class_note.class_id = "c1";
  // Opened as the draft without being stored; the quick task takes its class from the open note.
  open(class_note);
  run([](MainWindow& w, AppState& s) { note_tools::open_quick_task(w, s, false); });
  auto tools = [&] { return window->note_tools_actions()->get_note_tools(); };
  EXPECT_EQ(tools().quick_label, "Biology");
  // An assignment is suggested for three days from today, a reminder, further down, for the next
  // day.
  EXPECT_EQ(tools().quick_due.toStdString(), format_note_date(domain::add_days(clock_today(), 3)));
  EXPECT_TRUE(tools().quick_can_save);  // an assignment may go without a title

  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) { note_tools::open_quick_task(w, s, true); });
  EXPECT_EQ(tools().quick_label, "Quick note");
  EXPECT_EQ(tools().quick_due.toStdString(), format_note_date(domain::add_days(clock_today(), 1)));
  EXPECT_TRUE(tools().quick_is_reminder);
  // Unlike an assignment, a reminder has nothing to show without a title and cannot be saved yet.
  EXPECT_FALSE(tools().quick_can_save);

  struct Case {
    const char* day;
    const char* time;
    const char* status;  // empty: saved
  };
  // The rows go on in the same open form, since a refused save leaves it as it was. In the first
  // row both the day and the time are wrong and the day is told first; the time gets its message
  // once the day is real.
  const Case cases[] = {
      {"2026-2-3", "25:00", "Enter a real date as YYYY-MM-DD."},
      {"2026-02-30", "", "Enter a real date as YYYY-MM-DD."},
      {"2026-03-02", "25:00", "Use a time like 5:00 PM or 17:00."},
      {"2026-03-02", "5:00 pm", ""},
  };
  for (const auto& c : cases) {
    run([&](MainWindow& w, AppState& s) {
      note_tools::edit_quick_task(w, s, "title", "Read chapter 4");
      note_tools::edit_quick_task(w, s, "day", c.day);
      note_tools::edit_quick_task(w, s, "time", c.time);
      note_tools::edit_quick_task(w, s, "kind", "note");  // not a kind: left as it was
      note_tools::save_quick_task(w, s);
    });
    if (c.status[0] != '\0') {
      EXPECT_EQ(tools().status, QString::fromUtf8(c.status)) << c.day << " " << c.time;
    }
  }
  const auto saved = stored();
  // Just the last row was saved. The three refused ones must not have left a task behind.
  ASSERT_EQ(saved.tasks.size(), 1u);
  EXPECT_EQ(saved.tasks[0].kind, domain::TaskKind::Reminder);
  ASSERT_TRUE(saved.tasks[0].due_time.has_value());
  // "5:00 pm" in small letters is 12 + 5, hour 17.
  EXPECT_EQ(saved.tasks[0].due_time->hour, 17);
  EXPECT_EQ(window->get_sheet(), 0);
}

std::vector<StudyRow> study_rows(RowModel* model) {
  std::vector<StudyRow> rows;
  // A null model counts as a list without rows, so a closed sheet and an empty list read the same.
  for (int i = 0; model != nullptr && i < model->rowCount(); ++i) {
    rows.push_back(model->row<StudyRow>(i));
  }
  return rows;
}

// Builds an expected row with its fields named, so that whole rows can be compared. A field not
// listed here has its default value on the expected side.
StudyRow study_row_of(const char* heading, const char* text, const char* detail,
                      const char* citation, const char* page, bool quoted) {
  StudyRow row;
  row.heading = QString::fromUtf8(heading);
  row.text = QString::fromUtf8(text);
  row.detail = QString::fromUtf8(detail);
  row.citation = QString::fromUtf8(citation);
  row.page = QString::fromUtf8(page);
  row.quoted = quoted;
  return row;
}

TEST_F(NoteTools_, StudyListsTheOutlineAndHitsWithTheirSources) {
  // The line "Page 2" is a mark and not a passage: what stands before it is cited as page 1, what
  // follows as page 2.
  const char* body =
      "Osmosis is the movement of water across a membrane.\n\n"
      "Page 2\n\n"
      "For example, roots take in water from wet soil.\n"
      "Diffusion means spreading out.";
  seed({}, {}, {note("n1", "Cells", body)});
  open(*find_note(stored(), "n1"));
  const auto tools = [&] { return window->note_tools_actions()->get_note_tools(); };
  run([](MainWindow& w, AppState& s) { note_tools::refresh_models(w, s); });
  EXPECT_TRUE(study_rows(tools().outline_rows).empty()) << "nothing is built while closed";

  run([](MainWindow& w, AppState& s) {
    // Left from an earlier use, so opening the sheet has to clear it, and no hits for it may be
    // listed.
    s.study_query = "left over";
    note_tools::open_study_sheet(w, s);
  });
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::StudyThisNoteSheet));
  EXPECT_EQ(tools().study_query, "");
  EXPECT_TRUE(study_rows(tools().search_rows).empty());
  // A heading stands in the first row of its group and is empty in the others. The questions come
  // from the definitions: the term is replaced by a line to fill in and moves to the detail as the
  // answer, while the citation still quotes the whole sentence.
  const std::vector<StudyRow> outline = {
      study_row_of("DEFINITIONS", "Osmosis is the movement of water across a membrane.", "",
                   "“Osmosis is the movement of water across a membrane.” — Cells, page 1",
                   "Page 1", true),
      study_row_of("", "Diffusion means spreading out.", "",
                   "“Diffusion means spreading out.” — Cells, page 2", "Page 2", false),
      study_row_of("EXAMPLES", "For example, roots take in water from wet soil.", "",
                   "“For example, roots take in water from wet soil.” — Cells, page 2", "Page 2",
                   true),
      study_row_of("QUESTIONS", "______ is the movement of water across a membrane.", "Osmosis",
                   "“Osmosis is the movement of water across a membrane.” — Cells, page 1",
                   "Page 1", true),
      study_row_of("", "______ means spreading out.", "Diffusion",
                   "“Diffusion means spreading out.” — Cells, page 2", "Page 2", false),
  };
  EXPECT_EQ(study_rows(tools().outline_rows), outline);

  // The spaces around the query are cut off, but its capital letter stays in what is shown.
  run([](MainWindow& w, AppState& s) { note_tools::study_search_edited(w, s, "  Water  "); });
  EXPECT_EQ(tools().study_query, "Water");
  // Found without regard to case, shown and cited as the note has them.
  const std::vector<StudyRow> hits = {
      study_row_of("", "Osmosis is the movement of water across a membrane.", "",
                   "“Osmosis is the movement of water across a membrane.” — Cells, page 1",
                   "Page 1", true),
      study_row_of(
          "", "For example, roots take in water from wet soil.\nDiffusion means spreading out.", "",
          "“For example, roots take in water from wet soil.\nDiffusion means spreading "
          "out.” — Cells, page 2",
          "Page 2", true),
  };
  // A hit is a whole paragraph: the second one holds two lines, although the word stands only in
  // the first, and its citation keeps the line feed.
  EXPECT_EQ(study_rows(tools().search_rows), hits);

  // Closing the sheet empties both lists; reopening forgets the query.
  run([](MainWindow& w, AppState& s) {
    // Set without the closing handler, to show that the refresh itself empties the lists when it
    // finds no study sheet open.
    s.sheet = SheetId::None;
    note_tools::refresh_models(w, s);
  });
  EXPECT_TRUE(study_rows(tools().outline_rows).empty());
  EXPECT_TRUE(study_rows(tools().search_rows).empty());
  run([](MainWindow& w, AppState& s) { note_tools::open_study_sheet(w, s); });
  EXPECT_EQ(tools().study_query, "");
  EXPECT_TRUE(study_rows(tools().search_rows).empty());
}

TEST_F(NoteTools_, AOnePageNoteCitesWithoutPages) {
  seed({}, {}, {note("n1", "Cells", "Osmosis: water crossing a membrane by itself.")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) {
    note_tools::open_study_sheet(w, s);
    note_tools::study_search_edited(w, s, "membrane");
  });
  const auto tools = window->note_tools_actions()->get_note_tools();
  const auto outline = study_rows(tools.outline_rows);
  // One sentence gives two rows: the definition and the question made from it. The colon after the
  // term marks it as a definition here.
  ASSERT_EQ(outline.size(), 2u);
  EXPECT_EQ(outline[0].citation, "“Osmosis: water crossing a membrane by itself.” — Cells");
  // Without a page mark there is a single page, so neither the row nor its citation names one.
  EXPECT_EQ(outline[0].page, "");
  EXPECT_EQ(outline[1].text, "______: water crossing a membrane by itself.");
  const auto hits = study_rows(tools.search_rows);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].citation, "“Osmosis: water crossing a membrane by itself.” — Cells");
  EXPECT_EQ(hits[0].page, "");
}

TEST_F(NoteTools_, AQuotedTitleOrPassageIsCitedAsWritten) {
  // Placeholder-like text in a passage or title must not be filled in by the citation format.
  seed({}, {}, {note("n1", "%1 %2", "Rate %1 is a ratio of two %2 values here.")});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) { note_tools::open_study_sheet(w, s); });
  const auto outline = study_rows(window->note_tools_actions()->get_note_tools().outline_rows);
  ASSERT_FALSE(outline.empty());
  // Chained calls of QString::arg would go wrong here: once the passage is in place, its own %1 is
  // the lowest marker left and would be filled with the title.
  EXPECT_EQ(outline[0].citation, "“Rate %1 is a ratio of two %2 values here.” — %1 %2");
}

TEST_F(NoteTools_, ANewPageKeepsClassTaskAndDate) {
  auto n = note("n1", "Week 1", "x");
  n.class_id = "c1";
  // No such task is seeded; the link is carried over as it stands and not looked up first.
  n.task_id = "t1";
  n.date = "2026-03-02";
  seed({planner_fixture::named_class("c1", "Biology")}, {}, {n});
  open(*find_note(stored(), "n1"));
  run([](MainWindow& w, AppState& s) {
    // Reading mode has to end with the switch, as an empty page has nothing to read.
    s.note_reading = true;
    new_note_in_class(w, s);
  });
  const auto state = cell->borrow();
  // The new id shows that a second note was started. Class, task and date come from the first, the
  // text does not.
  EXPECT_NE(state->note_draft->id, "n1");
  EXPECT_EQ(state->note_draft->class_id, "c1");
  EXPECT_EQ(state->note_draft->task_id, "t1");
  EXPECT_EQ(state->note_draft->date, "2026-03-02");
  EXPECT_EQ(state->note_draft->body, "");
  EXPECT_FALSE(state->note_reading);
}

// ---- Links to tasks ---------------------------------------------------------------------------

using NoteTaskLinks = NotesFixture;

TEST_F(NoteTaskLinks, LinkingRewritesTheRowAndKeepsADeletedNoteDeleted) {
  auto gone = note("gone", "Old", "x", 3);
  gone.deleted_at = 4;
  seed({}, {}, {note("n1", "Live", "y", 3), gone});
  // Links, unlinks and then links a deleted note. An absent task id clears the link, and the
  // deleted note must stay deleted, which is checked after the loop.
  for (const auto& [id, task] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"n1", "t1"}, {"n1", std::nullopt}, {"gone", "t2"}}) {
    auto result = link_note_to_task(*cell->borrow_mut(), id, task);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->has_value());
    const auto data = stored();
    const auto* saved = find_note(data, id);
    EXPECT_EQ(saved->task_id, task);
    // The notes were seeded with the edit time 3, so a higher one shows that the row was written
    // as a new edit.
    EXPECT_GT(saved->updated_at, 3);
  }
  EXPECT_TRUE(find_note(stored(), "gone")->deleted_at.has_value());
  // An id that no note has is answered without a value, so a caller can tell it from a finished
  // link.
  EXPECT_FALSE(link_note_to_task(*cell->borrow_mut(), "missing", "t1").has_value());
}

TEST_F(NoteTaskLinks, OpeningANoteFromTheTaskSheetShowsAllNotebooks) {
  seed({}, {}, {note("n1", "Live", "y")});
  run([](MainWindow& w, AppState& s) {
    // A leftover notebook and search could keep the opened note out of the list, so opening it
    // from the sheet must reset both.
    s.class_filter = "c9";
    s.notes_search = "old search";
    s.sheet = SheetId::TaskDetailSheet;
    // Without a note there is nothing to open, so the sheet has to stay as it is.
    open_note(w, s, std::nullopt);
  });
  EXPECT_EQ(cell->borrow()->sheet, SheetId::TaskDetailSheet);
  run([](MainWindow& w, AppState& s) { open_note(w, s, s.planner.notes.front()); });
  const auto state = cell->borrow();
  EXPECT_EQ(state->note_draft->id, "n1");
  EXPECT_EQ(state->class_filter, "*");
  EXPECT_EQ(state->notes_search, "");
  EXPECT_EQ(state->page, PageId::Notes);
  EXPECT_EQ(state->sheet, SheetId::None);
}

}  // namespace notes_handlers_test
}  // namespace quillmark::app
