/*
 * Drives the settings page through the window's invoke_ calls and compares what the window then
 * shows with what the store holds. The Settings fixture wires the features over a fake file
 * chooser and gives the test a directory for its files. Backups builds on it and waits for
 * workers, because a chosen backup is read, and a restore written or undone, away from the
 * window's thread. State set up directly through cell is shared with the handlers, so a test can
 * prepare a case there and then act through the window. The plain TEST cases check text and row
 * helpers without a window.
 */
#include "app/features/settings/settings_handlers.hpp"

#include <fstream>
#include <functional>
#include <map>

#include <QImage>
#include <sstream>

#include <gtest/gtest.h>
#include <deque>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/detached_worker.hpp"
#include "app/fake_files.hpp"
#include "app/features/features.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/features/settings/profile_photo_file.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/settings/trash_rows.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/joined_workers.hpp"
#include "app/refuse_writes.hpp"
#include "app/store_faults.hpp"
#include "app/shared/quit_work.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/sign_in/saved_sign_in.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/row_model.hpp"
#include "domain/core/calendar.hpp"
#include "domain/documents/record_documents.hpp"
#include "domain/planning/quiet_hours.hpp"

namespace quillmark::app {
namespace settings_handlers_test {

using testing::AppFixture;
using testing::note;
using testing::task;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::FakeFiles;

// Binary mode keeps the bytes as written, line endings included. A file that can't be opened gives
// an empty string and no error, so a caller has to check the content.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

domain::ClassItem course(const char* id, const char* name) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  return c;
}

// The window, its state and the chooser live for one test. Helpers that start with stored read the
// database, while reminders() and get_sign_in_state() read what the page shows; comparing the two
// sides is how a test tells a saved change from one that is merely displayed.
class Settings : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Its models are built while it is shown.
    cell->borrow_mut()->page = PageId::Settings;
    files = std::make_shared<FakeFiles>();
    // The fake chooser is in place before the features are wired, so no handler can reach a real
    // file dialog.
    scoped_files.emplace(files);
    wire_all_features(*window, cell);
    // The fixture's address is part of the name, which keeps the directories of fixtures alive at
    // the same time in one process apart. TearDown removes the directory with whatever the test
    // wrote there.
    dir = testing::fresh_database_path().parent_path() /
          ("settings-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  ProfileMoreActions& more() { return *window->profile_more_actions(); }
  // A copy taken at the moment of the call. Ask again after each action, since an earlier copy
  // does not follow the page.
  ReminderSettings reminders() { return more().get_reminder_settings(); }
  // Read from the store, not from the planner in memory, so a check made with it shows that the
  // change was written.
  domain::Profile stored_profile() { return *cell->borrow_mut()->store.profile().get(); }
  SettingsState& settings() { return cell->borrow_mut()->settings; }
  // Stored as well: a save writes its change onto the profile as stored.
  void set_quiet(std::uint16_t start, std::uint16_t end) {
    // Both times are minutes after midnight: 1320 is 22 * 60, shown as 10:00 PM, and 420 is 7 *
    // 60, shown as 7:00 AM.
    auto state = cell->borrow_mut();
    state->planner.profile = domain::reminders::with_quiet_hours(
        state->planner.profile, domain::reminders::QuietHours{start, end});
    ASSERT_TRUE(state->store.profile().save(state->planner.profile, 1).has_value());
  }
  // No value means that quiet hours are off.
  std::optional<domain::reminders::QuietHours> quiet() {
    return domain::reminders::quiet_hours_of(stored_profile());
  }

  std::shared_ptr<FakeFiles> files;
  // In an optional because it needs files, which exists only once SetUp has run that far.
  std::optional<ScopedFileChooser> scoped_files;
  fs::path dir;
};

// --- Profile, appearance and reminders ---

TEST_F(Settings, ProfileFieldsKeepWhatWasTypedAndUnknownFieldsChangeNothing) {
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  window->invoke_profile_field_edited("term-start", "next tuesday");
  window->invoke_profile_field_edited("finals", "2026-12-10");
  // The field's key is "term-end" with a hyphen. The underscore makes this an unknown key, so the
  // draft's end must stay empty.
  window->invoke_profile_field_edited("term_end", "ignored");
  const auto draft = settings().draft;
  EXPECT_EQ(draft.start, "next tuesday");  // checked only when the form is saved
  EXPECT_EQ(draft.finals, "2026-12-10");
  EXPECT_EQ(draft.end, "");
}

TEST_F(Settings, ASectionChosenOnThePageOutlastsTheNextRefresh) {
  window->invoke_go_to_page(4);
  // The choice has to reach the state as well as the window, because a refresh builds the window
  // from the state again.
  window->set_settings_section(QStringLiteral("account"));
  EXPECT_EQ(cell->borrow()->settings_section, "account");
  // Any settings action refreshes the page's records; the open section must stay open.
  window->invoke_sign_in_link_edited(QStringLiteral("quillmark-native://auth"));
  EXPECT_EQ(window->get_settings_section(), QStringLiteral("account"));
  // Going to the settings page through navigation starts again from the list.
  window->invoke_go_to_page(4);
  EXPECT_EQ(window->get_settings_section(), QString());
  EXPECT_EQ(cell->borrow()->settings_section, "");
}

TEST_F(Settings, TheProfileEditorStartsFromTheStoredProfile) {
  {
    auto state = cell->borrow_mut();
    state->planner.profile.username = "Ada";
  }
  // SetUp has already wired the features and filled the draft, and the name was put into the
  // planner in memory after that. Wiring again makes the draft start from the new name.
  wire_all_features(*window, cell);
  EXPECT_EQ(settings().draft.name, "Ada");
}

TEST_F(Settings, SavingTheProfileFormChecksTheDatesFirst) {
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  window->invoke_profile_field_edited("term-start", "someday");
  window->invoke_save_profile();
  EXPECT_NE(window->get_sign_in_state().settings_error, "");
  EXPECT_EQ(stored_profile().term_start, std::nullopt);

  // Both dates can be read now, so this save must go through and also clear the error that the
  // first one left.
  window->invoke_profile_field_edited("term-start", "2026-09-01");
  window->invoke_profile_field_edited("term-end", "2026-12-18");
  window->invoke_save_profile();
  EXPECT_EQ(window->get_sign_in_state().settings_error, "");
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Saved.");
  EXPECT_EQ(stored_profile().term_start, domain::Date(std::chrono::year(2026) / 9 / 1));
}

// The name card and Term & finals edit one draft: either Save stores all of it, or nothing while a
// field of it is refused, and after each Save the cards show what is stored.
TEST_F(Settings, EitherCardsSaveStoresTheWholeDraft) {
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  // 69 characters, over the limit of 64 that the message names. The username typed next is fine by
  // itself, yet it must not be stored while the term name in the same draft is refused.
  const std::string long_term(69, 'T');
  window->invoke_profile_field_edited("term-name", QString::fromStdString(long_term));
  window->invoke_profile_field_edited("username", "Grace");
  window->invoke_save_profile_name();
  EXPECT_EQ(window->get_sign_in_state().settings_error, "Keep the term name under 64 characters.");
  // The refused field is named by the same key its edits use.
  EXPECT_EQ(window->get_sign_in_state().settings_error_at, QStringList{u"term-name"_qs});
  EXPECT_EQ(stored_profile().username, "");

  // Only the term name is typed again. "Grace" is still in the draft from before the refusal, and
  // this save must store it too.
  window->invoke_profile_field_edited("term-name", "Fall 2026");
  window->invoke_save_profile_name();
  EXPECT_EQ(window->get_sign_in_state().settings_error, "");
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Saved.");
  EXPECT_EQ(stored_profile().username, "Grace");
  EXPECT_EQ(domain::profile_form::term_name(stored_profile()), "Fall 2026");

  // The other way round: a name typed and not saved goes with Term & finals' Save.
  window->invoke_profile_field_edited("username", "Grace Hopper");
  window->invoke_profile_field_edited("term-start", "2026-09-01");
  window->invoke_save_profile();
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Saved.");
  EXPECT_EQ(stored_profile().username, "Grace Hopper");
  EXPECT_EQ(stored_profile().term_start, domain::make_date(2026, 9, 1));
  const auto shown = window->get_sign_in_state();
  EXPECT_EQ(shown.username, "Grace Hopper");
  EXPECT_EQ(shown.draft_username, "Grace Hopper");
  EXPECT_EQ(shown.draft_term_name, "Fall 2026");
  EXPECT_EQ(shown.draft_term_start, "2026-09-01");
  // After a save the draft must equal one made afresh from the stored profile, so nothing typed
  // earlier is left over in a field that no card is checked for above.
  EXPECT_EQ(settings().draft, domain::ProfileDraft::from_profile(stored_profile()));
}

TEST_F(Settings, AppearanceChoicesAreSavedAndOutOfRangeDaysFallBackToThree) {
  window->invoke_set_dark_theme(true);
  window->invoke_set_accent(true);
  EXPECT_EQ(stored_profile().theme, domain::ProfileTheme::Dark);
  EXPECT_EQ(stored_profile().accent, domain::ProfileAccent::Ocean);
  EXPECT_TRUE(window->get_sign_in_state().dark);

  struct Case {
    int asked;
    int stored;
  };
  // 3 and 4 are kept as asked, and the others become 3. 260 is there because it would turn into 4
  // if it were cut to eight bits before the range check (260 - 256 = 4), and -4 because dropping
  // the sign would also make it pass.
  for (const Case c : {Case{4, 4}, Case{5, 3}, Case{-4, 3}, Case{3, 3}, Case{260, 3}}) {
    window->invoke_set_attention_days(c.asked);
    EXPECT_EQ(stored_profile().attention_days, c.stored) << c.asked;
    EXPECT_EQ(window->get_sign_in_state().attention_days, c.stored) << c.asked;
  }
}

// The run's look word (QUILLMARK_THEME) holds over every profile save and read, and is never
// stored; the student's own switch changes it.
TEST_F(Settings, TheRunsLookWordHoldsOverEveryProfileSave) {
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  // Set straight into the state, as a run started with a look word would have it. The stored
  // profile keeps its own theme and accent, which is what the checks after the loop rely on.
  cell->borrow_mut()->look_word =
      AppState::LookWord{domain::ProfileTheme::Dark, domain::ProfileAccent::Ocean};
  const std::pair<const char*, std::function<void()>> saves[] = {
      {"the term",
       [&] {
         window->invoke_profile_field_edited("term-name", "Fall 2026");
         window->invoke_save_profile();
       }},
      {"the name",
       [&] {
         window->invoke_profile_field_edited("username", "Grace");
         window->invoke_save_profile_name();
       }},
      {"the grading scale", [&] { window->invoke_set_grading_scale("simple"); }},
      {"another writer's, read back",
       [&] {
         // Changes the row with SQL behind the planner's back, as another program would.
         // after_change with Changed::Profile then has the profile read again, and that read must
         // not bring the stored light look onto the screen.
         testing::run_sql(cell->borrow()->store.path(),
                          "UPDATE profile SET data = json_set(data, '$.username', 'Ada')");
         auto state = cell->borrow_mut();
         after_change(*window, *state, Changed::Profile);
       }},
  };
  for (const auto& [what, save] : saves) {
    save();
    EXPECT_TRUE(window->get_sign_in_state().dark) << what;
    EXPECT_TRUE(window->get_sign_in_state().accent) << what;
  }
  // The window showed dark and ocean after each save, while the stored profile still has light and
  // pink: the word was never written along with the other fields.
  EXPECT_EQ(stored_profile().theme, domain::ProfileTheme::Light);
  EXPECT_EQ(stored_profile().accent, domain::ProfileAccent::Pink);

  // The switch replaces the theme half of the look word and leaves the accent half, so the page
  // turns light and stays ocean.
  window->invoke_set_dark_theme(false);
  EXPECT_FALSE(window->get_sign_in_state().dark);
  EXPECT_TRUE(window->get_sign_in_state().accent);
  EXPECT_FALSE(window->theme_global()->dark());
  EXPECT_TRUE(window->theme_global()->ocean());
}

TEST_F(Settings, QuietHoursSwitchBackOnToTheirDefaultTimes) {
  window->invoke_set_quiet_hours_enabled(true);
  // 9:00 PM is 21 * 60 = 1260. The edit is there to be forgotten: switching quiet hours off drops
  // the stored times, and switching them on again starts from 1320 and 420, not from 1260.
  more().invoke_quiet_hours_edited("from", "9:00 PM");
  EXPECT_EQ(quiet()->start, 1260);
  window->invoke_set_quiet_hours_enabled(false);
  EXPECT_EQ(quiet(), std::nullopt);
  EXPECT_FALSE(reminders().quiet_on);
  window->invoke_set_quiet_hours_enabled(true);
  EXPECT_EQ(quiet(), (domain::reminders::QuietHours{1320, 420}));
  EXPECT_EQ(reminders().quiet_from, "10:00 PM");
  EXPECT_EQ(reminders().quiet_until, "7:00 AM");
}

TEST_F(Settings, TypedQuietHoursNeverMakeBothEndsMeet) {
  struct Case {
    const char* which;
    const char* text;
    std::uint16_t start, end;
    const char* error;
    // What the From and Until fields show afterwards: always the stored times, so an end that
    // moved to stay clear of the start is seen to move.
    const char* shown_from;
    const char* shown_until;
  };
  // Stored times start at 1320 and 420. When a typed time meets the other end, it is the end that
  // gives way by one minute, whichever field was typed: From 7:00 AM meets 420 and makes the end
  // 421, and Until 10:00 PM meets 1320 and is itself stored as 1321. A start later than the end is
  // allowed, as the hours run over midnight. Text that is no time changes neither end and sets the
  // error.
  const Case cases[] = {
      {"from", "7:00 AM", 420, 421, "", "7:00 AM", "7:01 AM"},
      {"until", "10:00 PM", 1320, 1321, "", "10:00 PM", "10:01 PM"},
      {"from", "23:30", 1410, 420, "", "11:30 PM", "7:00 AM"},
      {"until", "6:15 AM", 1320, 375, "", "10:00 PM", "6:15 AM"},
      {"from", "25:00", 1320, 420, "Use a time like 10:00 PM or 22:00.", "10:00 PM", "7:00 AM"},
      {"until", "soon", 1320, 420, "Use a time like 10:00 PM or 22:00.", "10:00 PM", "7:00 AM"},
  };
  for (const Case& c : cases) {
    // Each case starts again from the same two times, because an edit keeps the other end as
    // stored and would carry over.
    set_quiet(1320, 420);
    more().invoke_quiet_hours_edited(c.which, c.text);
    const auto now = domain::reminders::quiet_hours_of(cell->borrow()->planner.profile);
    ASSERT_TRUE(now) << c.text;
    EXPECT_EQ(now->start, c.start) << c.which << " " << c.text;
    EXPECT_EQ(now->end, c.end) << c.which << " " << c.text;
    EXPECT_EQ(reminders().quiet_error, c.error) << c.text;
    EXPECT_EQ(reminders().quiet_from, c.shown_from) << c.which << " " << c.text;
    EXPECT_EQ(reminders().quiet_until, c.shown_until) << c.which << " " << c.text;
  }
}

// Typed key by key, a time is stored only once no further key can make it another time, or
// once the field is done: "11:30" on the way to "11:30 pm" is never stored as 11:30 AM.
TEST_F(Settings, ATypedQuietTimeIsStoredOnlyWhenNoKeyCanChangeItOrTheFieldIsDone) {
  constexpr const char* kNotATime = "Use a time like 10:00 PM or 22:00.";
  struct Key {
    const char* text;
    std::uint16_t stored_start;
    const char* error;
  };
  // Being readable and being stored are two things here. "11:30" is a time, so the error goes
  // away, but the start stays 1320 because "pm" may still follow. "11:30 p" is no time and brings
  // the error back. "11:30 pm" can't become another time, so it is stored at once as 23 * 60 + 30
  // = 1410.
  const Key keys[] = {
      {"1", 1320, kNotATime},       {"11", 1320, kNotATime}, {"11:", 1320, kNotATime},
      {"11:3", 1320, kNotATime},    {"11:30", 1320, ""},     {"11:30 ", 1320, ""},
      {"11:30 p", 1320, kNotATime}, {"11:30 pm", 1410, ""},
  };
  set_quiet(1320, 420);
  window->invoke_set_quiet_hours_enabled(true);
  for (const Key& key : keys) {
    more().invoke_quiet_hours_edited("from", key.text);
    EXPECT_EQ(quiet()->start, key.stored_start) << key.text;
    // The planner in memory has to hold back as well, or reminders would use a half-typed time
    // that the store does not have.
    EXPECT_EQ(domain::reminders::quiet_hours_of(cell->borrow()->planner.profile)->start,
              key.stored_start)
        << key.text;
    EXPECT_EQ(reminders().quiet_error, key.error) << key.text;
    EXPECT_FALSE(reminders().quiet_line.contains("11:30 AM")) << key.text;
  }
  EXPECT_EQ(reminders().quiet_from, "11:30 PM");

  // What the field holds when it is done (Return, the keyboard leaving, the fields going) or
  // when the program quits.
  struct Done {
    const char* label;
    const char* which;
    const char* text;
    std::function<void()> finish;
    std::uint16_t start, end;
    const char* error;
    const char* shown_from;  // none after a quit, which shows nothing more
  };
  const auto done = [&] { more().invoke_quiet_hours_done(); };
  // Runs what is still pending when the program quits, which includes a typed quiet time that has
  // not been stored yet.
  const auto quit = [&] { finish_pending_work(*cell->borrow_mut()); };
  // "11:30" with nothing after it is taken as the morning, 11 * 60 + 30 = 690, once the field is
  // done. Text that is no time is dropped: the stored start stays and the field shows 10:00 PM
  // again, with the error. Switching quiet hours off throws the held text away, so the quit that
  // follows has nothing to store. Typing in the other field counts as finishing the first, so both
  // 690 and 375 are stored.
  const Done cases[] = {
      {"done", "from", "11:30", done, 690, 420, "", "11:30 AM"},
      {"quit", "from", "11:30", quit, 690, 420, "", nullptr},
      {"quit, end", "until", "6:15", quit, 1320, 375, "", nullptr},
      {"done, no time", "from", "11:3", done, 1320, 420, kNotATime, "10:00 PM"},
      {"quit, no time", "until", "", quit, 1320, 420, kNotATime, nullptr},
      {"switched off and on", "from", "11:30",
       [&] {
         window->invoke_set_quiet_hours_enabled(false);
         window->invoke_set_quiet_hours_enabled(true);
         quit();
       },
       1320, 420, "", "10:00 PM"},
      {"the other field typed in", "from", "11:30",
       [&] { more().invoke_quiet_hours_edited("until", "6:15 AM"); }, 690, 375, "", "11:30 AM"},
  };
  for (const Done& c : cases) {
    // Off and on again puts the default times back and drops any text the previous case left held.
    window->invoke_set_quiet_hours_enabled(false);
    window->invoke_set_quiet_hours_enabled(true);
    more().invoke_quiet_hours_edited(c.which, c.text);
    // The typed text must still be unstored at this point. Otherwise the check after finish()
    // could pass without finish() having done anything.
    EXPECT_EQ(quiet(), (domain::reminders::QuietHours{1320, 420})) << c.label;
    c.finish();
    EXPECT_EQ(quiet(), (domain::reminders::QuietHours{c.start, c.end})) << c.label;
    EXPECT_EQ(reminders().quiet_error, c.error) << c.label;
    // Nothing may stay held, whether the text was stored or dropped, or a later finish would apply
    // it again.
    EXPECT_EQ(cell->borrow()->settings.quiet_typed.has_value(), false) << c.label;
    if (c.shown_from != nullptr) {
      EXPECT_EQ(reminders().quiet_from, c.shown_from) << c.label;
    }
  }
}

TEST_F(Settings, AppearanceAndReminderChoicesThatCannotBeSavedAreNotTaken) {
  set_quiet(1320, 420);
  window->invoke_set_quiet_hours_enabled(true);
  // Writes are refused only after set_quiet has run, because that helper needs a working save.
  // From here on each save of the profile fails.
  testing::refuse_writes(cell->borrow()->store.path(), "profile");
  const auto before = stored_profile();
  struct Case {
    const char* label;
    std::function<void()> act;
  };
  // Each choice differs from the present value, so taking it in spite of the failed save would be
  // visible: the look is light and pink, the days are 3, quiet hours and the nudge are on, and
  // quiet hours start at 10:00 PM.
  const Case cases[] = {
      {"theme", [&] { window->invoke_set_dark_theme(true); }},
      {"accent", [&] { window->invoke_set_accent(true); }},
      {"days", [&] { window->invoke_set_attention_days(4); }},
      {"quiet hours", [&] { window->invoke_set_quiet_hours_enabled(false); }},
      {"nudge", [&] { window->invoke_set_post_class_nudge(false); }},
      {"quiet start", [&] { more().invoke_quiet_hours_edited("from", "9:00 PM"); }},
  };
  for (const Case& c : cases) {
    c.act();
    const auto shown = window->get_sign_in_state();
    EXPECT_TRUE(shown.settings_error.startsWith("Could not save: ")) << c.label;
    // Memory, store and window are compared for each case. A handler that changed the planner
    // first and then failed to save would leave kept different from before. The cases are not
    // reset in between, since none of them may leave a trace.
    const auto& kept = cell->borrow()->planner.profile;
    EXPECT_EQ(kept.theme, before.theme) << c.label;
    EXPECT_EQ(kept.accent, before.accent) << c.label;
    EXPECT_EQ(kept.attention_days, before.attention_days) << c.label;
    EXPECT_EQ(domain::reminders::quiet_hours_of(kept), quiet()) << c.label;
    EXPECT_FALSE(shown.dark) << c.label;
    EXPECT_FALSE(shown.accent) << c.label;
    EXPECT_EQ(shown.attention_days, 3) << c.label;
    EXPECT_TRUE(shown.quiet_hours_on) << c.label;
    EXPECT_TRUE(shown.post_class_nudge) << c.label;
    EXPECT_EQ(reminders().quiet_from, "10:00 PM") << c.label;
  }
  EXPECT_FALSE(window->theme_global()->dark());
}

TEST_F(Settings, ATypedTimeWhileQuietHoursAreOffChangesNothing) {
  // While quiet hours are off there is no time to edit, so the text is ignored altogether: even
  // nonsense gives no error.
  more().invoke_quiet_hours_edited("from", "nonsense");
  EXPECT_EQ(quiet(), std::nullopt);
  EXPECT_EQ(reminders().quiet_error, "");
}

TEST_F(Settings, ArchivingATermNeedsAName) {
  seed({course("c1", "Biology")}, {});
  // Spaces alone count as no name. The refusal must come before anything is archived, which is why
  // the class is checked in the store and not just the message.
  window->invoke_archive_term("   ");
  EXPECT_EQ(window->get_sign_in_state().settings_error, "Name this term first, like Fall 2026.");
  EXPECT_FALSE(stored().classes[0].archived);
  window->invoke_archive_term("Fall 2026");
  EXPECT_EQ(window->get_sign_in_state().settings_error, "");
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Term archived, your timetable is clear.");
  EXPECT_TRUE(stored().classes[0].archived);
}

TEST_F(Settings, ReviewRatingsOutsideTheStarsAreRefused) {
  struct Case {
    int stars;
    int kept;
    const char* label;
  };
  // 9 and 255 are cut to five stars. -1 and 300 leave the rating at 0; wrapped into eight bits
  // they would become 255 and 44, and both would then be cut to five.
  for (const Case c : {Case{-1, 0, ""}, Case{300, 0, ""}, Case{9, 5, "Love it!"},
                       Case{4, 4, "Really like it"}, Case{0, 0, ""}, Case{255, 5, "Love it!"}}) {
    more().invoke_set_review_rating(c.stars);
    EXPECT_EQ(reminders().rating, c.kept) << c.stars;
    EXPECT_EQ(reminders().rating_label, c.label) << c.stars;
  }
}

TEST_F(Settings, AReviewCommentKeepsItsFirstFourThousandCharacters) {
  std::string comment;
  // The letters alternate between two bytes and one in UTF-8, so 4000 characters take 6000 bytes.
  // A limit counted in bytes would keep too few characters, and the size check below would show
  // it.
  for (int i = 0; i < 5000; ++i) comment += i % 2 == 0 ? "é" : "a";
  more().invoke_review_text_edited(QString::fromStdString(comment));
  const std::string kept = settings().review_comment;
  EXPECT_EQ(QString::fromStdString(kept).size(), 4000);
  // What is kept must be the beginning of the comment, byte for byte, with no letter damaged at
  // the cut.
  EXPECT_EQ(kept, comment.substr(0, kept.size()));
  // Closing the review throws the comment away, so the next one starts empty.
  more().invoke_close_review();
  EXPECT_EQ(settings().review_comment, "");
}

TEST_F(Settings, ConfirmationsReopenWithoutTheirOldMessages) {
  // The outcome of an earlier clearing is set by hand: one failure text and one success mark.
  // Opening the confirmation has to remove both, or the dialog would appear with a result it has
  // not had yet.
  settings().clear_error.give("earlier failure");
  settings().cleared = true;
  more().invoke_set_clear_data_confirm(true);
  EXPECT_TRUE(reminders().confirm_clear);
  EXPECT_FALSE(reminders().cleared);
  EXPECT_EQ(reminders().clear_error, "");
  more().invoke_set_delete_account_confirm(true);
  EXPECT_TRUE(reminders().confirm_delete);
}

// --- Recently Deleted ---

TEST(TrashKeys, OnlyTheFourKindsInLowerCaseAreKeys) {
  struct Case {
    const char* key;
    std::optional<TrashKey> parsed;
  };
  // The key is split at its first colon: "grade:ab:cd" gives the id "ab:cd", so an id may hold
  // colons itself, and it may also be empty. The colon is required, the kind must match in lower
  // case, and an unknown kind gives no key.
  const Case cases[] = {
      {"grade:ab:cd", TrashKey{domain::TrashKind::Grade, "ab:cd"}},
      {"class:", TrashKey{domain::TrashKind::Class, ""}},
      {"note:n1", TrashKey{domain::TrashKind::Note, "n1"}},
      {"Class:x", std::nullopt},
      {"task", std::nullopt},
      {"pet:1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_trash_key(c.key), c.parsed) << c.key;
}

TEST(TrashRows, SayHowLongEachRowIsKeptAndWhichGoWithTheirClass) {
  // Instants count milliseconds: 24 * 60 * 60 * 1000 = 86,400,000 to a day. now is day 100, which
  // leaves room for stamps 40 days back without going below zero.
  constexpr domain::Instant kDay = 86'400'000;
  constexpr domain::Instant now = 100 * kDay;
  struct Case {
    domain::Instant deleted_at;
    const char* detail;
  };
  // A row is kept for 30 days and part of a day counts as a whole one: deleted 29 days and one
  // hour ago, it has 23 hours left and says 1 day. At 30 days nothing is left and the text
  // changes; 40 days gives that same text, not a negative number.
  const Case cases[] = {
      {now, "Task · 30 days left"},
      {now - 29 * kDay - 3'600'000, "Task · 1 day left"},
      {now - 27 * kDay, "Task · 3 days left"},
      {now - 30 * kDay, "Task · deleted for good today"},
      {now - 40 * kDay, "Task · deleted for good today"},
  };
  for (const Case& c : cases) {
    auto t = task("t1", "Essay");
    t.deleted_at = c.deleted_at;
    const auto rows = trash_rows({}, {t}, {}, {}, now);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].detail, c.detail);
    EXPECT_EQ(rows[0].key, "task:t1");
    EXPECT_TRUE(rows[0].restorable_alone);
  }
  auto c = course("c1", "Biology");
  c.deleted_at = now;
  auto t = task("t1", "Lab");
  t.class_id = "c1";
  t.deleted_at = now;
  // The task belongs to c1 and has the very stamp of the class, which marks it as deleted along
  // with it. It can't be restored alone then, and its line gives no days.
  for (const auto& row : trash_rows({c}, {t}, {}, {}, now)) {
    EXPECT_EQ(row.restorable_alone, row.key == "class:c1") << row.key;
    if (row.key == "task:t1") {
      EXPECT_EQ(row.detail.find("left"), std::string::npos);
    }
  }
}

// A grade goes with its class's purge, deleted with it or not: one deleted on its own while its
// class stays deleted has the days the sooner of the two purges leaves it. A task or note
// deleted on its own outlives the class's purge, in the Inbox, with days of its own.
TEST(TrashRows, AGradeUnderADeletedClassHasTheDaysItsClassLeaves) {
  constexpr domain::Instant kDay = 86'400'000;
  constexpr domain::Instant now = 100 * kDay;
  auto gone = course("c1", "Cell Biology");
  gone.deleted_at = now - 2 * kDay;
  auto live = course("c2", "Chemistry");
  const auto grade = [&](const char* id, const char* class_id, domain::Instant at) {
    auto g = testing::quiz_grade(id, class_id);
    g.deleted_at = at;
    return g;
  };
  auto lab = task("t1", "Lab");
  lab.class_id = "c1";
  lab.deleted_at = now;
  // The class was deleted 2 days ago, so it leaves 28. g1 would have 30 days of its own and gets
  // 28; g2, deleted 5 days ago, has 25 left, which is sooner than the class. g3 is under a live
  // class and keeps its full 30.
  const std::vector<domain::GradeItem> grades = {
      grade("g1", "c1", now), grade("g2", "c1", now - 5 * kDay), grade("g3", "c2", now)};
  // Looked up by key, so the order of the rows plays no part in this test.
  std::map<std::string, std::string> details;
  for (const auto& row : trash_rows({gone, live}, {lab}, {}, grades, now)) {
    details[row.key] = row.detail;
  }
  EXPECT_EQ(details["class:c1"], "Class · 28 days left");
  EXPECT_EQ(details["grade:g1"], "Grade · Cell Biology · 28 days left");
  EXPECT_EQ(details["grade:g2"], "Grade · Cell Biology · 25 days left");
  EXPECT_EQ(details["grade:g3"], "Grade · Chemistry · 30 days left");
  EXPECT_EQ(details["task:t1"], "Task · Cell Biology · 30 days left");
}

// Deleted notes stand among the classes, tasks and grades by their stamps, newest first, those of
// one stamp in the order the planner holds them; each is titled as the notes list titles it and
// says only its kind and, unless it goes with its class, its days left.
TEST(TrashRows, ListDeletedNotesAmongTheOtherEntriesByTheirStamps) {
  constexpr domain::Instant kDay = 86'400'000;
  constexpr domain::Instant now = 100 * kDay;
  auto gone = course("c1", "Biology");
  gone.deleted_at = now - 2 * kDay;
  const auto live = course("c2", "Chemistry");
  auto lab = task("t1", "Lab");
  lab.class_id = "c1";
  lab.deleted_at = now - 2 * kDay;
  const auto deleted_note = [&](const char* id, const char* class_id, const char* title,
                                const char* body, domain::Instant at) {
    auto n = note(id, title, body);
    n.class_id = class_id;
    n.deleted_at = at;
    return n;
  };
  // n3 has no deletion stamp and must give no row. n2 is without a title, so its first body line
  // is used with the checkbox mark taken off; n5 has neither title nor body. The lab task and n4
  // have the stamp of their class and so go with it.
  const std::vector<domain::Note> notes = {
      deleted_note("n1", "", "Inbox thought", "", now),
      deleted_note("n2", "c2", "", "- [ ] osmosis\nmore", now - 27 * kDay),
      note("n3", "Kept", ""),
      deleted_note("n4", "c1", "Lab notes", "", now - 2 * kDay),
      deleted_note("n5", "", "", "", now - 3 * kDay),
  };
  // n1 is the newest and n2 the oldest. The three entries of one stamp, two days back, stand as
  // class, task, note. A note's line does not name its class, as the task's line does: n2 belongs
  // to Chemistry and says only "Note".
  const std::vector<TrashRowData> expected = {
      {"note:n1", "Inbox thought", "Note · 30 days left", true},
      {"class:c1", "Biology", "Class · 28 days left", true},
      {"task:t1", "Lab", "Task · Biology", false},
      {"note:n4", "Lab notes", "Note", false},
      {"note:n5", "Untitled note", "Note · 27 days left", true},
      {"note:n2", "osmosis", "Note · 3 days left", true},
  };
  EXPECT_EQ(trash_rows({gone, live}, {lab}, notes, {}, now), expected);
}

TEST_F(Settings, RecentlyDeletedRestoresAndDeletesForGood) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab")}, {note("n1", "Lecture", "body")});
  {
    // The block ends the borrow of the state before the window's handlers, which use the same
    // state, are called.
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().soft_delete("t1", 10).has_value());
    ASSERT_TRUE(state->store.tasks().soft_delete("t2", 10).has_value());
    ASSERT_TRUE(state->store.notes().soft_delete("n1", 10).has_value());
    // The deletions went straight to the store, so the planner in memory has to be read again
    // before the page can list them.
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  EXPECT_EQ(window->get_recently_deleted().count, 3);

  // A kind in the wrong case, a key without a kind and an unknown kind. None of them names a row,
  // so nothing is restored and the count stays.
  for (const char* ignored : {"Task:t1", "t1", "pet:t1"}) window->invoke_restore_deleted(ignored);
  EXPECT_EQ(window->get_recently_deleted().count, 3);

  window->invoke_restore_deleted("task:t1");
  window->invoke_delete_forever("task:t2");
  // A key from an older list names a record restored since: it is not Recently Deleted's to
  // remove any more.
  window->invoke_delete_forever("task:t1");
  auto planner = stored();
  ASSERT_EQ(planner.tasks.size(), 1U);
  EXPECT_EQ(planner.tasks[0].deleted_at, std::nullopt);
  EXPECT_EQ(window->get_recently_deleted().count, 1);
  EXPECT_EQ(window->get_recently_deleted().rows->rowCount(), 1);  // the note's own row

  window->invoke_empty_recently_deleted();
  EXPECT_TRUE(stored().notes.empty());
  EXPECT_EQ(window->get_recently_deleted().count, 0);
}

// Recently Deleted shows what is stored however it is reached and however often: from the Tasks
// page's view options as from Settings, after a deletion made while it was not shown.
TEST_F(Settings, RecentlyDeletedFollowsEveryDeletionWhicheverWayItIsReached) {
  seed({course("c1", "Biology")}, {task("t1", "Lab 4: loops"), task("t2", "Essay")});
  // Reads the keys from the rows themselves. The count is kept beside them and could be right
  // while the rows are out of date.
  const auto trash = [&] {
    std::vector<std::string> keys;
    const RowModel* rows = window->get_recently_deleted().rows;
    for (int i = 0; i < rows->rowCount(); ++i)
      keys.push_back(rows->row<TrashRow>(i).key.toStdString());
    return keys;
  };
  {
    // As at start-up on the Tasks page: the other pages are built once it is shown.
    auto state = cell->borrow_mut();
    state->page = PageId::Tasks;
    show_first_page(*window, *state);
    show_held(*window, *state);
  }
  // Deletes as the student would, from the task's own sheet. No reload follows, so the lists have
  // to learn of the deletion from the handler.
  const auto delete_from_its_sheet = [&](const char* id) {
    window->task_detail_actions()->invoke_open_task(QString::fromUtf8(id));
    window->task_detail_actions()->invoke_delete_open_task();
  };
  const int tasks_page = static_cast<int>(PageId::Tasks);
  const int recently_deleted = static_cast<int>(PageId::RecentlyDeleted);
  const int settings_page = static_cast<int>(PageId::Settings);
  delete_from_its_sheet("t1");
  window->invoke_go_to_page(recently_deleted);
  EXPECT_EQ(trash(), std::vector<std::string>{"task:t1"});
  EXPECT_EQ(window->get_recently_deleted().count, 1);

  window->invoke_go_to_page(settings_page);
  window->invoke_go_to_page(tasks_page);
  delete_from_its_sheet("t2");
  window->invoke_go_to_page(recently_deleted);
  EXPECT_EQ(trash(), (std::vector<std::string>{"task:t1", "task:t2"}));

  // The restore is made on one page and looked for on another, reached by way of Tasks. A page
  // that kept its rows from the last visit would still list t1.
  window->invoke_restore_deleted("task:t1");
  window->invoke_go_to_page(tasks_page);
  window->invoke_go_to_page(settings_page);
  EXPECT_EQ(trash(), std::vector<std::string>{"task:t2"});
}

// A note deleted on its own is one more row: it can be brought back or deleted for good, and
// "Delete all now" removes exactly the rows the page showed, a note of a deleted class with it.
TEST_F(Settings, RecentlyDeletedListsDeletedNotesAndPurgesOnlyWhatItLists) {
  auto lab = note("n2", "Lab", "body");
  lab.class_id = "c1";
  seed({course("c1", "Biology")}, {},
       {note("n1", "Lecture", "body"), lab, note("n3", "Kept", "body")});
  // Adds a mark to each row that can't be restored by itself, so one comparison checks the keys,
  // their order and that flag.
  const auto keys = [&] {
    std::vector<std::string> out;
    const RowModel* rows = window->get_recently_deleted().rows;
    for (int i = 0; i < rows->rowCount(); ++i) {
      const auto row = rows->row<TrashRow>(i);
      out.push_back(row.key.toStdString() + (row.restorable_alone ? "" : " (with its class)"));
    }
    return out;
  };
  {
    auto state = cell->borrow_mut();
    // n1 is deleted on its own and the class is still live, so this is a plain row that can be
    // restored alone.
    ASSERT_TRUE(state->store.notes().soft_delete("n1", 20).has_value());
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  EXPECT_EQ(keys(), std::vector<std::string>{"note:n1"});
  window->invoke_restore_deleted("note:n1");
  EXPECT_FALSE(stored().notes[0].deleted_at.has_value());
  EXPECT_TRUE(keys().empty());

  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.notes().soft_delete("n1", 20).has_value());
    // Deleting the class takes its note n2 with it. n1 belongs to no class and has the later
    // stamp, 20 against 10, so it stays a row of its own.
    ASSERT_TRUE(state->store.classes().soft_delete("c1", 10).has_value());
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  // The note deleted after its class stands above it.
  EXPECT_EQ(keys(), (std::vector<std::string>{"note:n1", "class:c1", "note:n2 (with its class)"}));
  window->invoke_delete_forever("note:n2");  // goes only with its class
  // All three notes are still stored, because the key named a row that can't be removed without
  // its class.
  EXPECT_EQ(stored().notes.size(), 3U);
  // n1 goes as its own row and n2 with the purge of c1. n3 was never deleted and never listed, so
  // it must be the one note left.
  window->invoke_empty_recently_deleted();
  const auto planner = stored();
  ASSERT_EQ(planner.notes.size(), 1U);
  EXPECT_EQ(planner.notes[0].id, "n3");
  EXPECT_TRUE(planner.classes.empty());
  EXPECT_TRUE(keys().empty());
}

TEST_F(Settings, DeletingEverythingLeavesRowsOfADeletedClassToItsPurge) {
  auto lab = task("t1", "Lab");
  lab.class_id = "c1";
  seed({course("c1", "Biology")}, {lab, task("t2", "Kept")});
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.classes().soft_delete("c1", 10).has_value());
    // Stands for the toast that still offers to undo the deletion of the class, with the same id
    // and the same stamp, 10.
    state->pending_undo = UndoEntry{"c1", "Biology deleted", 10, UndoKind::ClassDeleted};
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  window->invoke_empty_recently_deleted();
  const auto planner = stored();
  EXPECT_TRUE(planner.classes.empty());
  ASSERT_EQ(planner.tasks.size(), 1U);
  EXPECT_EQ(planner.tasks[0].id, "t2");
  // The offer has to go with the class. Left in place, it would promise to bring back something
  // that is no longer stored.
  EXPECT_FALSE(cell->borrow()->pending_undo.has_value());
}

TEST_F(Settings, UndoPutsBackWhateverTheToastOffered) {
  struct Case {
    UndoKind kind;
    const char* id;
  };
  for (const Case c : {Case{UndoKind::TaskDeleted, "t1"}, Case{UndoKind::NoteDeleted, "n1"},
                       Case{UndoKind::ClassDeleted, "c1"}}) {
    // Seeded anew for each kind, so each case starts with one live class, task and note and
    // deletes exactly one of them.
    seed({course("c1", "Biology")}, {task("t1", "Essay")}, {note("n1", "Lecture", "body")});
    {
      auto state = cell->borrow_mut();
      auto& store = state->store;
      ASSERT_TRUE((c.kind == UndoKind::TaskDeleted   ? store.tasks().soft_delete(c.id, 10)
                   : c.kind == UndoKind::NoteDeleted ? store.notes().soft_delete(c.id, 10)
                                                     : store.classes().soft_delete(c.id, 10))
                      .has_value());
      // The entry holds the id, kind and stamp of the deletion just made; the kind tells the undo
      // which of the three tables to restore from.
      state->pending_undo = UndoEntry{c.id, "deleted", 10, c.kind};
    }
    window->invoke_undo();
    // All three records are checked whatever the case: the deleted one must be back and the other
    // two untouched.
    const auto planner = stored();
    EXPECT_FALSE(planner.tasks[0].deleted_at.has_value()) << c.id;
    EXPECT_FALSE(planner.notes[0].deleted_at.has_value()) << c.id;
    EXPECT_FALSE(planner.classes[0].deleted_at.has_value()) << c.id;
  }
}

// --- Backup and restore ---

// Keeps every worker started while it lives, to run them in order when asked.
struct HeldWorkers {
  std::deque<std::function<void()>> work;
  // The launcher's callback holds this object's address, so the object must not move while it
  // lives. work is declared first and so outlives the launcher, which may add to it for as long as
  // it exists.
  ScopedWorkerLauncher holding{[this](std::function<void()> w) { work.push_back(std::move(w)); }};
  void run() {
    while (!work.empty()) {
      // Each job is taken out of the queue before it runs, because running it may start another.
      // The loop ends when those later jobs have run too.
      auto next = std::move(work.front());
      work.pop_front();
      next();
    }
  }
};

// Adds the steps of a backup and a restore to the Settings fixture. choose(), restore() and undo()
// press the button and wait for the outcome. A test that wants to look in between presses the
// window's button itself and holds the workers with HeldWorkers.
class Backups : public Settings {
 protected:
  // Needs no settle(): the export has written its file by the time the call returns, and tests
  // read it straight away.
  fs::path back_up_now() {
    files->answer = dir / "backup.json";
    window->invoke_export_backup();
    return dir / "backup.json";
  }
  void choose(const fs::path& path) {
    files->answer = path;
    window->invoke_choose_backup_to_restore();
    settle();
  }
  void restore() {
    window->invoke_restore_backup();
    settle();
  }
  void undo() {
    more().invoke_undo_restore();
    settle();
  }
  // The file is read, and the restore written or undone, on a worker: until its result is shown
  // and every worker has ended, the one that closes the restore's connection after the window
  // took its rows included. A connection of the test's own opened while that one closes is told
  // the planner is locked.
  void settle() {
    const auto busy = [&] {
      auto state = cell->borrow();
      return state->settings.reading_backup || state->settings.restoring;
    };
    // The minute is there to end a hang, not to measure speed. When it runs out, ASSERT leaves
    // settle() alone, and the test goes on to its own checks after recording the failure.
    ASSERT_TRUE(testing::spin_until([&] { return workers.join() == 0 && !busy(); }, 60s));
  }

  testing::JoinedWorkers workers;
};

TEST_F(Backups, ABackupIsWrittenWholeAndNamedForToday) {
  seed({course("c1", "Biology")}, {task("t1", "Essay")});
  const auto path = back_up_now();
  ASSERT_FALSE(files->suggested.empty());
  // The suggested name is made from the same clock the app uses, so the test does not depend on
  // the day it runs.
  EXPECT_EQ(files->suggested.back(), domain::backup_filename(clock_today()));
  const std::string text = read_file(path);
  ASSERT_FALSE(text.empty());
  // The closing newline and a text that validates together show that the file was written to its
  // end.
  EXPECT_EQ(text.back(), '\n');
  EXPECT_TRUE(domain::validate_backup(text).has_value());
  EXPECT_EQ(window->get_sign_in_state().settings_notice,
            QString::fromStdString("Backup saved to " + path.string() + "."));

  // No answer is a chooser closed without a file. The notice of the earlier backup goes away,
  // since it would read as the result of this press.
  files->answer.reset();
  window->invoke_export_backup();
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "");
}

// The backup writes each task's reminder switch and each class's alarm switch as the web
// application reads them: on where the record holds none (every record of the sample planner),
// as held otherwise.
TEST_F(Backups, ABackupWritesEachSwitchOnWhereTheRecordHoldsNone) {
  window->invoke_load_sample_planner();
  {
    auto state = cell->borrow_mut();
    auto quiet = task("t-quiet", "Quiet task");
    // The switch is kept in extra, the fields a record carries beside its named ones. A record
    // without the key has no opinion, and the backup must write that as on.
    quiet.extra = domain::Json{{"reminder", false}};
    auto loud = task("t-loud", "Loud task");
    loud.extra = domain::Json{{"reminder", true}};
    auto silent = course("c-silent", "Silent class");
    silent.extra = domain::Json{{"alarm", false}};
    ASSERT_TRUE(state->store.import({silent}, {quiet, loud}, 5).has_value());
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  const domain::Json doc = domain::Json::parse(read_file(back_up_now()));
  struct Case {
    const char* name;
    const char* collection;
    const char* key;
    bool sample;  // the sample planner's records, else the one of this id
    const char* id;
    std::size_t count;
    domain::Json written;
  };
  // The sample rows are counted by their id prefix: 6 tasks and 4 classes, none holding the key,
  // all written as true. The three added records show that a held value is written as it is, off
  // or on.
  const Case cases[] = {
      {"sample tasks", "tasks", "reminder", true, "", 6, true},
      {"sample classes", "classes", "alarm", true, "", 4, true},
      {"task held off", "tasks", "reminder", false, "t-quiet", 1, false},
      {"task held on", "tasks", "reminder", false, "t-loud", 1, true},
      {"class held off", "classes", "alarm", false, "c-silent", 1, false},
  };
  for (const Case& c : cases) {
    std::size_t seen = 0;
    for (const auto& record : doc["data"][c.collection]) {
      const std::string id = record.value("id", "");
      if (c.sample ? !id.starts_with("sample-") : id != c.id) continue;
      ++seen;
      const auto held = record.find(c.key);
      // A missing key is compared as the text "absent". It then fails with a readable message and
      // can't pass for false.
      EXPECT_EQ(held != record.end() ? *held : domain::Json("absent"), c.written)
          << c.name << " " << id;
    }
    // Without the count a case that matched no record would pass, since the loop above would check
    // nothing.
    EXPECT_EQ(seen, c.count) << c.name;
  }
}

// An action that goes through again with the same outcome gives the same words, and a new
// notice all the same, so that it is heard; one that goes nowhere gives none.
TEST_F(Backups, EachActionThatGoesThroughGivesANewNoticeInTheSameWords) {
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  window->invoke_profile_field_edited("username", "Grace");
  // The words shown and which notice they are.
  using Told = std::pair<QString, int>;
  // The count changes with each notice given, even when the text is the same, and is the one thing
  // that tells two equal notices apart.
  const auto settings_notice = [&] {
    const auto shown = window->get_sign_in_state();
    return Told{shown.settings_notice, shown.settings_notice_count};
  };
  const auto calendar_line = [&] {
    const auto shown = reminders();
    return Told{shown.export_status, shown.export_status_count};
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<Told()> told;
  };
  const std::vector<Case> cases = {
      {"backup to the same file", [&] { back_up_now(); }, settings_notice},
      {"your name saved", [&] { window->invoke_save_profile_name(); }, settings_notice},
      {"the term saved", [&] { window->invoke_save_profile(); }, settings_notice},
      {"calendar to the same file",
       [&] {
         files->answer = dir / "quillmark.ics";
         more().invoke_export_calendar();
       },
       calendar_line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    const Told first = c.told();
    // Two actions that both said nothing would also have equal words, so the first must have said
    // something.
    ASSERT_NE(first.first, "");
    c.act();
    const Told second = c.told();
    EXPECT_EQ(second.first, first.first);
    EXPECT_NE(second.second, first.second);
  }
  // Closing the chooser may clear the words, but it must not count as a new notice, or an action
  // that did nothing would be announced.
  const Told before = settings_notice();
  files->answer.reset();
  window->invoke_export_backup();  // the dialog closed without a file
  EXPECT_EQ(settings_notice().second, before.second);
}

TEST_F(Backups, AnUnwritableFolderIsReportedAndClearsTheNotice) {
  settings().notice.text = "Backup saved to somewhere.";
  // The folder does not exist and the export does not create it, so the write fails on any machine
  // without changing permissions.
  files->answer = dir / "missing-folder" / "backup.json";
  window->invoke_export_backup();
  EXPECT_TRUE(window->get_sign_in_state().settings_error.startsWith("Could not save the backup: "));
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "");
}

// A big file takes seconds to read and write: the window's thread only starts the work and then
// shows its result, and says meanwhile that it is reading or restoring.
TEST_F(Backups, AFileIsReadAndARestoreWrittenOffTheWindowsThread) {
  // While held lives, started work waits in its queue. That lets the test look at the window
  // between the press and the result, which would otherwise pass too quickly to check.
  HeldWorkers held;
  const auto run_held = [&] {
    held.run();
    settle();
  };
  seed({course("c1", "Biology")}, {task("t1", "Essay")});
  // The export does not go through a worker, so it completes even though workers are held, and the
  // queue is still empty afterwards. The count of 1 below is the reading of the file alone.
  const auto path = back_up_now();
  {
    auto state = cell->borrow_mut();
    // Removes the task for good, so the backup holds exactly one thing that the planner lacks.
    ASSERT_TRUE(state->store.tasks().purge("t1").has_value());
  }
  (void)reload_all(*cell->borrow_mut());

  files->answer = path;
  window->invoke_choose_backup_to_restore();
  // The dialog may open only when the file has been read, so until then there is no sheet and the
  // page says it is reading.
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  EXPECT_TRUE(reminders().reading_backup);
  window->invoke_choose_backup_to_restore();  // a second choice while reading starts nothing
  EXPECT_EQ(held.work.size(), 1U);
  run_held();
  EXPECT_FALSE(reminders().reading_backup);
  ASSERT_EQ(window->get_sheet(), static_cast<int>(SheetId::RestoreBackupDialog));

  window->invoke_set_restore_merge(true);
  window->invoke_restore_backup();
  EXPECT_TRUE(window->get_restore_plan().restoring);
  // The press has only queued the restore: the store must still be without the task until the held
  // job runs.
  EXPECT_EQ(stored().tasks.size(), 0U);
  window->invoke_restore_backup();  // pressed again while it writes
  EXPECT_EQ(held.work.size(), 1U);
  run_held();
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  EXPECT_EQ(stored().tasks.size(), 1U);
  // The worker's read of the restored planner is the window's now, as a whole read gives it.
  EXPECT_EQ(cell->borrow()->planner.tasks, stored().tasks);
  EXPECT_EQ(cell->borrow()->planner.classes, stored().classes);
  // The class was still here, so the one item is the task that had been purged.
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Restored 1 item.");
  EXPECT_TRUE(reminders().restore_undoable);
}

TEST_F(Backups, ChoosingAFileThatIsNotABackupOpensNoDialog) {
  struct Case {
    const char* bytes;
    const char* error_start;
  };
  // The first bytes are not valid UTF-8 and fail as a file that can't be read. The second text is
  // proper JSON but no backup; its expected beginning is empty and matches any text, so for that
  // case the check that counts is that an error is shown at all.
  for (const Case c :
       {Case{"\xff\xfe not text", "Could not read that file: "}, Case{"{\"hello\": 1}", ""}}) {
    const auto path = dir / "chosen.json";
    std::ofstream(path, std::ios::binary) << c.bytes;
    choose(path);
    const QString error = window->get_sign_in_state().settings_error;
    EXPECT_FALSE(error.isEmpty()) << c.bytes;
    EXPECT_TRUE(error.startsWith(c.error_start)) << error.toStdString();
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  }
}

TEST_F(Backups, ARestoreIsPlannedInItsDialogThenWritten) {
  seed({course("c1", "Biology")}, {task("t1", "Essay")});
  const auto path = back_up_now();
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().purge("t1").has_value());
  }
  (void)reload_all(*cell->borrow_mut());
  choose(path);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::RestoreBackupDialog));
  const RestorePlan plan = window->get_restore_plan();
  EXPECT_EQ(plan.file_name, "backup.json");
  // Ten characters is the length of a date such as 2026-09-01; which day it is depends on the
  // clock.
  EXPECT_EQ(plan.backup_date.size(), 10);
  EXPECT_FALSE(plan.plan_lines.isEmpty());
  // The dialog opens set to merge. Replacing deletes what the file lacks, so it has to be chosen,
  // and the two calls below show that the choice can be made and taken back.
  EXPECT_FALSE(plan.replace);
  window->invoke_set_restore_merge(false);
  EXPECT_TRUE(window->get_restore_plan().replace);
  window->invoke_set_restore_merge(true);

  restore();
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  EXPECT_EQ(stored().tasks.size(), 1U);
  EXPECT_TRUE(window->get_sign_in_state().settings_notice.startsWith("Restored"));
  EXPECT_TRUE(reminders().restore_undoable);
}

// Every row of the planner's tables as stored, every column, and the planner version.
std::string stored_rows(const std::filesystem::path& db) {
  // Opens a connection of its own and so sees what is really in the file, whatever the app holds
  // in memory.
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  std::string out;
  // The names are listed by hand, and a table left out would not be compared. Sorting by rowid
  // gives two dumps of the same data the same text.
  for (const char* table : {"classes", "tasks", "grades", "notes", "study_sessions", "kept",
                            "profile", "planner_version"}) {
    sqlite3_stmt* s = nullptr;
    // Unread, a table would read as empty.
    EXPECT_EQ(
        sqlite3_prepare_v2(raw, (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str(),
                           -1, &s, nullptr),
        SQLITE_OK)
        << table << ": " << sqlite3_errmsg(raw);
    out += std::string(table) + ":\n";
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const auto* t = sqlite3_column_text(s, i);
        // SQLite hands out a null pointer for a NULL column, and that can't be appended to a
        // string, so the word is written instead.
        out += t != nullptr ? reinterpret_cast<const char*>(t) : "NULL";
        out += '|';
      }
      out += '\n';
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(raw);
  return out;
}

// A backup of the very planner on the device changes nothing, whatever it holds, and says so:
// both the dialog and the notice after restoring it. Nothing is written: every stored row keeps
// its update time and its extra fields.
TEST_F(Backups, RestoringABackupOfWhatIsHereChangesNothingAndSaysSo) {
  window->invoke_load_sample_planner();
  {
    auto state = cell->borrow_mut();
    state->page = PageId::Settings;  // the sample opens on Today; backups are restored here
    // This task fills fields that are easily lost on the way through a file: notes, an estimate, a
    // finished subtask and an extra field the planner has no name for.
    auto lab = task("t-notes", "Lab write-up");
    lab.notes = "bring goggles";
    lab.estimate_minutes = 45;
    lab.subtasks = {{"s1", "Outline", true}};
    lab.extra = domain::Json::parse(R"({"priority":"high"})");
    ASSERT_TRUE(state->store.tasks().save(lab, 5).has_value());
    ASSERT_TRUE(state->store.notes().save(note("n1", "Lecture", "osmosis")).has_value());
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  ASSERT_FALSE(stored().classes.empty());
  const auto path = back_up_now();
  // Replacing is tried as well as merging, since it could reach the same records by deleting and
  // writing them again, which would still count as a change.
  for (const bool merge : {true, false}) {
    SCOPED_TRACE(merge ? "merge" : "replace");
    const auto before = stored();
    const std::string rows_before = stored_rows(cell->borrow()->store.path());
    choose(path);
    window->invoke_set_restore_merge(merge);
    const RestorePlan plan = window->get_restore_plan();
    ASSERT_FALSE(plan.plan_lines.isEmpty());
    // The plan must promise no change. Its lines are about records already here, apart from the
    // one that always goes with the profile.
    for (const QString& line : plan.plan_lines) {
      EXPECT_TRUE(line.endsWith(" already here") ||
                  line == "Your name, term dates and look come back too.")
          << line.toStdString();
    }
    restore();
    EXPECT_EQ(window->get_sign_in_state().settings_notice, "Restored. Nothing needed to change.");
    // The same records as the file writes them: what was kept is what was there.
    const auto after = stored();
    ASSERT_EQ(after.classes.size(), before.classes.size());
    for (std::size_t i = 0; i < after.classes.size(); ++i)
      EXPECT_EQ(domain::class_to_json(after.classes[i]), domain::class_to_json(before.classes[i]));
    ASSERT_EQ(after.tasks.size(), before.tasks.size());
    for (std::size_t i = 0; i < after.tasks.size(); ++i)
      EXPECT_EQ(domain::task_to_json(after.tasks[i]), domain::task_to_json(before.tasks[i]));
    EXPECT_EQ(after.notes, before.notes);
    // The comparisons above look at records as a file holds them. This one covers each column and
    // the planner version, so a rewrite of equal records that moved an update time would fail
    // here.
    EXPECT_EQ(stored_rows(cell->borrow()->store.path()), rows_before);
  }
}

// "Nothing needed to change" means nothing was written: a file whose only difference is the
// profile brings the profile back and says it restored one item.
TEST_F(Backups, AProfileBroughtBackIsNotNothing) {
  seed({}, {task("t1", "Essay")});
  {
    auto state = cell->borrow_mut();
    domain::Profile profile = state->store.profile().get().value();
    // The whole profile is read, changed in one field and saved again, so the later difference
    // between file and planner is the username alone.
    profile.username = "Ada";
    ASSERT_TRUE(state->store.profile().save(profile, 3).has_value());
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  const auto path = back_up_now();
  {
    auto state = cell->borrow_mut();
    domain::Profile profile = state->store.profile().get().value();
    profile.username = "Grace";
    ASSERT_TRUE(state->store.profile().save(profile, 4).has_value());
    ASSERT_TRUE(reload_all(*state).has_value());
  }
  choose(path);
  restore();
  // The task is the same on both sides, so the one item counted is the profile. The dialog was
  // left on merge, which shows that a merge brings the file's name back over the one here.
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Restored 1 item.");
  EXPECT_EQ(cell->borrow_mut()->store.profile().get().value().username, "Ada");
}

// Putting a big planner back takes seconds too: the window's thread only starts it and then shows
// it, the banner saying meanwhile that it is restoring. Once the planner changed after the
// restore nothing is put back, even when the change lands after the press but before the
// worker's write: undoing would throw the newer work away.
TEST_F(Backups, UndoingARestorePutsBackThePlannerOffTheWindowsThreadOnlyWhileNothingChangedSince) {
  seed({}, {task("t1", "Essay")});
  const auto path = back_up_now();
  enum class Edit { None, AfterTheRestore, WhileTheUndoWrites };
  struct Case {
    Edit edit;
    std::size_t tasks_after_undo;  // the extra task of the backup goes, or the edit stays
    const char* notice;
    const char* error;  // a refused undo is a problem, never a notice
  };
  const char* too_late =
      "The restore can't be undone any more: the planner has changed since. Nothing was changed.";
  // Before the restore the planner holds t0, and the merge adds t1, which makes 2. An undo goes
  // back to 1. With t9 written after the restore there are 3 tasks, and a refused undo must leave
  // all of them.
  const Case cases[] = {
      {Edit::None, 1, "Restore undone.", ""},
      {Edit::AfterTheRestore, 3, "", too_late},
      {Edit::WhileTheUndoWrites, 3, "", too_late},
  };
  const auto edit = [&] {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().save(task("t9", "Written after"), 3).has_value());
    (void)reload_all(*state);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edit));
    {
      auto state = cell->borrow_mut();
      // The backup brings "t1" back; the planner holds something else before the restore.
      const auto before = state->store.tasks().all().value();
      for (const auto& t : before) {
        ASSERT_TRUE(state->store.tasks().purge(t.id).has_value());
      }
      ASSERT_TRUE(state->store.tasks().save(task("t0", "Before"), 2).has_value());
      (void)reload_all(*state);
    }
    choose(path);
    restore();
    ASSERT_TRUE(reminders().restore_undoable);
    if (c.edit == Edit::AfterTheRestore) edit();

    // Held only from here: choose() and restore() above wait for their workers to finish, which
    // held ones never would.
    HeldWorkers held;
    more().invoke_undo_restore();
    // With an edit already made before the press, the refusal need not wait for a worker, so
    // nothing is expected of the state in between.
    if (c.edit != Edit::AfterTheRestore) {
      EXPECT_TRUE(reminders().restoring);
      EXPECT_TRUE(reminders().restore_undoable);  // the banner stays, saying it is restoring
      EXPECT_EQ(stored().tasks.size(), 2U);
      more().invoke_undo_restore();               // pressed again while it writes
      more().invoke_dismiss_undo_restore();       // and "Keep", which waits too
      window->invoke_choose_backup_to_restore();  // no other restore meanwhile
      // One job in the queue means that the second press and the choice of another file started
      // nothing, and the copy still being there means that "Keep" did not drop it under the
      // running undo.
      EXPECT_EQ(held.work.size(), 1U);
      EXPECT_TRUE(settings().restore_undo.has_value());
    }
    // The press was accepted while nothing had changed, so the worker has to compare again when it
    // comes to write.
    if (c.edit == Edit::WhileTheUndoWrites) edit();
    held.run();
    settle();
    held.run();  // what the result freed
    EXPECT_FALSE(reminders().restoring);
    EXPECT_EQ(stored().tasks.size(), c.tasks_after_undo);
    // What the worker read back is the window's planner now, as a whole read gives it.
    EXPECT_EQ(cell->borrow()->planner.tasks, stored().tasks);
    EXPECT_EQ(window->get_sign_in_state().settings_notice, c.notice);
    EXPECT_EQ(window->get_sign_in_state().settings_error, c.error);
    // The offer ends after a refusal as well: once the planner has changed, trying again could not
    // succeed.
    EXPECT_FALSE(reminders().restore_undoable);
  }
}

TEST_F(Backups, AFailedUndoOrRestoreIsToldAsAProblemAndCanBeTriedAgain) {
  seed({}, {task("t1", "Essay")});
  const auto path = back_up_now();
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().save(task("t0", "Before"), 2).has_value());
    (void)reload_all(*state);
  }
  choose(path);
  // Replacing removes t0, so the undo has to write to the tasks table to bring it back, and that
  // is the write refused below.
  window->invoke_set_restore_merge(false);
  restore();
  ASSERT_TRUE(reminders().restore_undoable);

  const std::string rows_restored = stored_rows(cell->borrow()->store.path());
  testing::refuse_writes(cell->borrow()->store.path(), "tasks");
  undo();
  const SignInState after = window->get_sign_in_state();
  EXPECT_TRUE(after.settings_error.startsWith("Couldn't undo the restore, nothing was changed: "))
      << after.settings_error.toStdString();
  EXPECT_EQ(after.settings_notice, "");
  // The copy has to survive the failed attempt, since the same undo is pressed again once writes
  // are allowed.
  EXPECT_TRUE(reminders().restore_undoable);
  // Compared row by row, this shows that the failed undo left nothing half written in any of the
  // listed tables.
  EXPECT_EQ(stored_rows(cell->borrow()->store.path()), rows_restored);
  testing::allow_writes(cell->borrow()->store.path(), "tasks");
  undo();
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Restore undone.");
  EXPECT_EQ(window->get_sign_in_state().settings_error, "");

  // A restore the database refuses is said in the dialog, which stays open. (The file must
  // differ from the planner: one that does not has nothing to write.)
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().save(task("t1", "Changed here"), 4).has_value());
    (void)reload_all(*state);
  }
  testing::refuse_writes(cell->borrow()->store.path(), "tasks");
  choose(path);
  window->invoke_set_restore_merge(false);
  restore();
  // The dialog stays open with the reason in it, so the student can try again without choosing the
  // file a second time.
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::RestoreBackupDialog));
  EXPECT_TRUE(window->get_restore_plan().message.startsWith("Nothing was changed: "));
}

TEST_F(Backups, ReplacingASyncedPlannerSaysTheAccountsCopyGoesToo) {
  seed({}, {task("t1", "Essay")});
  const auto path = back_up_now();
  struct Case {
    const char* account;
    bool on_device;
    bool replace;
    bool warned;
  };
  // The warning needs three things together: an account, a planner that is not kept on the device
  // only, and replacing instead of merging. Each of the first three cases changes one of them from
  // the last case, and the warning goes away.
  for (const Case c : {Case{"anonymous", false, true, false}, Case{"user_a", false, false, false},
                       Case{"user_a", true, true, false}, Case{"user_a", false, true, true}}) {
    {
      auto state = cell->borrow_mut();
      state->account_id = c.account;
      state->planner_on_device = c.on_device;
    }
    choose(path);
    window->invoke_set_restore_merge(!c.replace);
    const auto notices = window->get_restore_plan().notices;
    const bool warned = std::any_of(notices.begin(), notices.end(), [](const QString& line) {
      return line.contains("next sync replaces your account's copy");
    });
    EXPECT_EQ(warned, c.warned) << c.account << c.on_device << c.replace;
  }
}

TEST_F(Backups, ARestoreCopyNeverCrossesAccountsAndKeepDropsIt) {
  seed({}, {task("t1", "Essay")});
  const auto path = back_up_now();
  choose(path);
  restore();
  // Switches the account under the copy, which was made for "anonymous". Going to the page again
  // refreshes what it offers, and the undo is no longer among it.
  cell->borrow_mut()->account_id = "user_other";
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  EXPECT_FALSE(reminders().restore_undoable);
  // Pressed all the same, as from a banner drawn earlier: the copy belongs to another account, so
  // it is dropped.
  more().invoke_undo_restore();
  EXPECT_FALSE(settings().restore_undo.has_value());

  // Back to the account the planner started with, for a second restore whose copy is given up by
  // choice.
  cell->borrow_mut()->account_id = "anonymous";
  choose(path);
  restore();
  more().invoke_dismiss_undo_restore();
  EXPECT_FALSE(reminders().restore_undoable);
}

// --- Calendar export and clearing the planner ---

TEST_F(Settings, TheCalendarExportSaysWhereItWroteOrWhyItCouldNot) {
  seed({course("c1", "Biology")}, {task("t1", "Essay")});
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  EXPECT_EQ(reminders().export_summary,
            "Exports 1 class and 1 open assignment. Add it again after you change your schedule.");
  // Closing the chooser writes nothing and says nothing.
  files->answer.reset();
  more().invoke_export_calendar();
  EXPECT_EQ(reminders().export_status, "");

  files->answer = dir / "quillmark.ics";
  more().invoke_export_calendar();
  EXPECT_EQ(reminders().export_status,
            QString::fromStdString("Saved to " + (dir / "quillmark.ics").string() +
                                   ". Open it to add everything to your calendar."));
  // rfind with position 0 looks at the start of the text alone, so this asks whether the file
  // begins with the calendar header.
  EXPECT_EQ(read_file(dir / "quillmark.ics").rfind("BEGIN:VCALENDAR", 0), 0U);

  files->answer = dir / "nowhere" / "quillmark.ics";
  more().invoke_export_calendar();
  // The line about the earlier successful export has to go, or it would stand beside the new
  // error.
  EXPECT_EQ(reminders().export_status, "");
  EXPECT_TRUE(
      window->get_sign_in_state().settings_error.startsWith("Could not save the calendar: "));
}

TEST_F(Settings, ClearingEmptiesThePlannerButKeepsThePetAndTheLook) {
  seed({course("c1", "Biology")}, {task("t1", "Essay")}, {note("n1", "Lecture", "body")});
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.kept().save("pet", domain::Json{{"name", "Ink"}}, 1).has_value());
    state->planner.profile.theme = domain::ProfileTheme::Dark;
    ASSERT_TRUE(state->store.profile().save(state->planner.profile, 1).has_value());
    // An undo left over from a restore. Clearing must drop it, because undoing later would bring
    // back records the student has just cleared.
    state->settings.restore_undo = RestoreUndo{"anonymous", {}, 0};
  }
  more().invoke_set_clear_data_confirm(true);
  more().invoke_clear_data();
  const auto planner = stored();
  EXPECT_TRUE(planner.classes.empty());
  EXPECT_TRUE(planner.tasks.empty());
  EXPECT_TRUE(planner.notes.empty());
  EXPECT_EQ(planner.profile.theme, domain::ProfileTheme::Dark);
  // The pet is stored among the kept values, outside the planner's own records, and must come
  // through with its content unchanged.
  EXPECT_EQ(cell->borrow_mut()->store.kept().value("pet").value(), (domain::Json{{"name", "Ink"}}));
  EXPECT_TRUE(reminders().cleared);
  EXPECT_FALSE(reminders().confirm_clear);
  EXPECT_FALSE(reminders().restore_undoable);

  // Nothing left to clear: the confirmation just closes.
  more().invoke_set_clear_data_confirm(true);
  more().invoke_clear_data();
  EXPECT_FALSE(reminders().confirm_clear);
  EXPECT_FALSE(reminders().cleared);
}

TEST_F(Settings, ASignedInPlannerIsNotClearedWhileItMayStillSync) {
  seed({course("c1", "Biology")}, {});
  // Signed in, but no pass has finished for this account. The confirmation closes, the class
  // stays, and the page gives a text saying what it waits for.
  cell->borrow_mut()->account_id = "user_1";
  more().invoke_set_clear_data_confirm(true);
  more().invoke_clear_data();
  EXPECT_EQ(stored().classes.size(), 1U);
  EXPECT_FALSE(reminders().confirm_clear);
  EXPECT_FALSE(reminders().clear_wait.isEmpty());
}

// A signed-in planner that syncs is cleared once a pass has finished for this very account and
// the status says it is synced: it waits for neither the pass nor the status alone.
TEST_F(Settings, ASignedInPlannerIsClearedOnceThisAccountIsSynced) {
  using sync::SyncStatus;
  struct Case {
    const char* what;
    const char* account;
    bool on_device;
    std::optional<std::string> synced_for;
    SyncStatus status;
    bool cleared;
  };
  // The last three cases each change one value of the case "synced for this account": no finished
  // pass, a pass for someone else, a status other than synced. One of them is enough to keep the
  // planner from being cleared. Signed out or kept on this device, there is no account copy to
  // wait for.
  const Case cases[] = {
      {"signed out", "anonymous", false, std::nullopt, SyncStatus{SyncStatus::LocalOnly{}}, true},
      {"kept on this device", "user_1", true, std::nullopt, SyncStatus{SyncStatus::Syncing{}},
       true},
      {"synced for this account", "user_1", false, "user_1", SyncStatus{SyncStatus::Synced{}},
       true},
      {"no pass yet", "user_1", false, std::nullopt, SyncStatus{SyncStatus::Synced{}}, false},
      {"a pass for another account", "user_1", false, "user_2", SyncStatus{SyncStatus::Synced{}},
       false},
      {"a pass, then offline", "user_1", false, "user_1", SyncStatus{SyncStatus::Offline{2}},
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = "c" + std::to_string(++n);
    seed({course(id.c_str(), "Biology")}, {});
    {
      auto state = cell->borrow_mut();
      state->account_id = c.account;
      state->planner_on_device = c.on_device;
      state->sign_in->credential = SavedCredential{"dvc", "client", "sess", c.account, "", ""};
      state->sync->set_synced_for(c.synced_for);
      state->sync->set_status(c.status);
      // The same rule is checked in three places: the text worked out from the state, what the
      // page shows, and whether the clearing really happens. They must agree, or the page would
      // offer something it then refuses.
      EXPECT_EQ(clear_sync_wait_text(*state).empty(), c.cleared);
    }
    window->invoke_go_to_page(static_cast<int>(PageId::Settings));
    EXPECT_EQ(reminders().clear_wait.isEmpty(), c.cleared);
    more().invoke_set_clear_data_confirm(true);
    more().invoke_clear_data();
    EXPECT_EQ(stored().classes.empty(), c.cleared);
    EXPECT_EQ(reminders().cleared, c.cleared);
    EXPECT_FALSE(reminders().confirm_clear);
    // The sync state outlives the case, so it is put back before the next one sets its own.
    cell->borrow_mut()->sync->reset();
  }
}

// --- The profile photo ---

TEST(ProfilePhoto, TransparencyIsFlattenedOntoWhite) {
  struct Case {
    std::uint8_t r, g, b, a;
    std::uint8_t out;
  };
  // Each channel is mixed with white by its alpha. Black at 128 leaves 255 - 128 = 127, full alpha
  // keeps the 10, and zero alpha gives 255 whatever colour is stored underneath.
  for (const Case c : {Case{0, 0, 0, 0, 255}, Case{0, 0, 0, 128, 127}, Case{10, 10, 10, 255, 10},
                       Case{200, 200, 200, 0, 255}}) {
    integrations::RgbaImage pixel{{c.r, c.g, c.b, c.a}, 1, 1};
    const std::string rgb = flatten_on_white(pixel);
    ASSERT_EQ(rgb.size(), 3U);
    // char may be signed, and 255 would then read as -1, so the value is cast before it is
    // compared. The alpha is printed as an int, because as a byte it would come out as a
    // character.
    for (char channel : rgb) EXPECT_EQ(static_cast<std::uint8_t>(channel), c.out) << int(c.a);
  }
}

TEST_F(Settings, AChosenPhotoIsStoredAsASmallJpegAndRemovedAgain) {
  // Twice as wide as high, so the stored square can't come from scaling alone in proportion.
  QImage wide(1000, 500, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  const auto png = dir / "wide.png";
  ASSERT_TRUE(wide.save(QString::fromStdString(png.string())));
  files->answer = png;
  window->invoke_choose_profile_photo();
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Photo saved.");
  const std::string address = stored_profile().extra.value("avatarUrl", std::string());
  EXPECT_EQ(address.rfind("data:image/jpeg;base64,", 0), 0U);
  // The limit is on the whole address, the base64 text included, since that is what is stored in
  // the profile.
  EXPECT_LE(address.size(), 240'000U);
  // 23 is the length of "data:image/jpeg;base64,", so the rest is the picture itself. Decoding it
  // as JPEG also shows that the PNG was converted and not just relabelled.
  const QImage stored = QImage::fromData(
      QByteArray::fromBase64(QByteArray::fromStdString(address.substr(23))), "JPEG");
  EXPECT_EQ(stored.size(), QSize(256, 256));

  window->invoke_remove_profile_photo();
  EXPECT_FALSE(stored_profile().extra.contains("avatarUrl"));
  EXPECT_EQ(window->get_sign_in_state().settings_notice, "Photo removed.");
}

TEST_F(Settings, APhotoFileThatCannotBeUsedLeavesTheProfileAlone) {
  struct Case {
    const char* name;
    std::uintmax_t size;  // 0: written as text
    const char* error_start;
  };
  // Size 0 marks a file written as text, and "missing.png" is never created. An empty error_start
  // matches any message, so those two cases ask only that some error is shown.
  for (const Case c :
       {Case{"big.jpg", kMaxPhotoFileBytes + 1, "That image is too large. Choose one under 12 MB."},
        Case{"text.jpg", 0, ""}, Case{"missing.png", 0, ""}}) {
    const auto path = dir / c.name;
    if (c.size > 0) {
      std::ofstream(path, std::ios::binary) << "x";
      // Stretches the one-byte file to one byte over the limit without writing the content. The
      // message is about size although the content is no picture, so the size is judged first.
      fs::resize_file(path, c.size);
    } else if (std::string(c.name) != "missing.png") {
      std::ofstream(path, std::ios::binary) << "not a picture at all";
    }
    files->answer = path;
    settings().notice.text = "earlier";
    window->invoke_choose_profile_photo();
    const QString error = window->get_sign_in_state().settings_error;
    EXPECT_FALSE(error.isEmpty()) << c.name;
    EXPECT_TRUE(error.startsWith(c.error_start)) << error.toStdString();
    EXPECT_FALSE(stored_profile().extra.contains("avatarUrl")) << c.name;
    // A refused photo leaves the earlier notice standing, while the error is shown beside it.
    EXPECT_EQ(window->get_sign_in_state().settings_notice, "earlier") << c.name;
  }
}

// --- The settings record ---

TEST(SettingsText, TermProgressCountsDaysAndWeeks) {
  using std::chrono::year;
  const domain::Date today = year(2026) / 9 / 1;
  struct Case {
    std::optional<domain::Date> start, end;
    const char* text;
  };
  // In the last case the term runs from 90 days ago up to and including today: 91 days, or 13
  // weeks of 7. Today is the 91st, so it is week 13, and the last day itself still counts as 1 day
  // left. Without a start there is nothing to count from, so the text is empty.
  const Case cases[] = {
      {year(2026) / 9 / 2, year(2026) / 12 / 18, "Starts in 1 day."},
      {year(2026) / 9 / 11, year(2026) / 12 / 18, "Starts in 10 days."},
      {year(2026) / 1 / 5, year(2026) / 5 / 1, "This term has ended."},
      {std::nullopt, year(2026) / 12 / 18, ""},
      {domain::add_days(today, -90), today, "Week 13 of 13 · 1 day left."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings_text::term_progress(c.start, c.end, today), c.text);
  }
}

TEST(SettingsText, TheAvatarLetterFallsBackToTheProgramsInitials) {
  struct Case {
    const char* name;
    const char* initial;
  };
  // Spaces and marks are passed over until the first letter, and a name that has none gives "QM".
  // The letter is put in upper case by Unicode rules, so the result can be longer than one
  // character: "ß" becomes "SS".
  for (const Case c : {Case{"", "QM"}, Case{" -._ ", "QM"}, Case{"  ada lovelace", "A"},
                       Case{"élise", "É"}, Case{"ßtefan", "SS"}}) {
    EXPECT_EQ(settings_text::initial(QString::fromUtf8(c.name)), QString::fromUtf8(c.initial))
        << c.name;
  }
}

TEST_F(Settings, TheAfterClassNudgeReadsOnUnlessTurnedOff) {
  struct Case {
    domain::Json value;
    bool on;
  };
  // Only the boolean false turns the nudge off. A null or a text such as "no" is not a boolean and
  // leaves it on.
  for (const Case& c : {Case{domain::Json(), true}, Case{domain::Json("no"), true},
                        Case{domain::Json(false), false}, Case{domain::Json(true), true}}) {
    {
      auto state = cell->borrow_mut();
      state->planner.profile.extra["postClassNudge"] = c.value;
      refresh_settings_models(*window, *state);
    }
    EXPECT_EQ(window->get_sign_in_state().post_class_nudge, c.on) << c.value.dump();
  }
  window->invoke_set_post_class_nudge(false);
  // The fallback is true, so a key that was never written would fail here; false has to be in the
  // stored profile itself.
  EXPECT_EQ(stored_profile().extra.value("postClassNudge", true), false);
}

}  // namespace settings_handlers_test
}  // namespace quillmark::app
