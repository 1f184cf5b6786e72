#include "app/features/shell/shell_handlers.hpp"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/app_fixture.hpp"
#include "app/desktop/file_dialogs.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/life/quit_signals.hpp"
#include "app/core/scheduler.hpp"

#include <signal.h>
#include <unistd.h>

namespace quillmark::app {
namespace shell_handlers_test {

using namespace std::chrono_literals;
using testing::AppFixture;
using testing::note;
using testing::spin_until;

class Messages : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    wire_all_features(*window, cell);
  }
  // A stored note open in the editor, and the quit signals watched as the program does.
  std::expected<std::unique_ptr<QuitSignals>, std::string> open_a_note_and_watch_quit_signals() {
    seed({}, {}, {note("n1", "Lecture", "before")});
    cell->borrow_mut()->page = PageId::Notes;
    open_note(*cell->borrow_mut(), 0, false);
    return QuitSignals::install(
        [weak = WeakWindow(window.get())] { post_window_message(weak, "quit"); });
  }
  void type_in_note(const std::string& body) {
    auto state = cell->borrow_mut();
    note_field_edited(WeakWindow(window.get()), cell, *state, QStringLiteral("body"),
                      QString::fromStdString(body));
  }
  void close_note_for_next_case() {
    auto state = cell->borrow_mut();
    if (state->note_save) state->note_save->stop();
    state->note_draft.reset();
    state->open_note_id.reset();
    state->note_error.clear();
  }
  std::string return_link() {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    return state->sign_in->return_link;
  }
};

TEST_F(Messages, LoginTogglesOpenAtLoginAndShowsIt) {
  cell->borrow_mut()->page = PageId::Settings;  // where the switch is shown
  window->invoke_handle_message("login");
  EXPECT_TRUE(*cell->borrow()->adapters.login_item->is_enabled());
  EXPECT_TRUE(window->get_sign_in_state().open_at_login);
  window->invoke_handle_message("login");
  EXPECT_FALSE(*cell->borrow()->adapters.login_item->is_enabled());
  EXPECT_FALSE(window->get_sign_in_state().open_at_login);
}

TEST_F(Messages, ASignInReturnLinkIsKeptAndOpensSettings) {
  window->invoke_handle_message("open quillmark-native://auth?ticket=abc&state=xyz");
  EXPECT_EQ(return_link(), "quillmark-native://auth?ticket=abc&state=xyz");
  EXPECT_EQ(window->get_page(), 4);
}

TEST_F(Messages, OtherTextsOnlyShowTheWindow) {
  struct Case {
    const char* text;
  };
  for (const Case c : {Case{"show"}, Case{"open quillmark-native://elsewhere"},
                       Case{"open https://example.com/auth"}, Case{"Open quillmark-native://auth"},
                       Case{"shows"}}) {
    window->invoke_handle_message(c.text);
    EXPECT_EQ(return_link(), "") << c.text;
    EXPECT_EQ(window->get_page(), 0) << c.text;
  }
}

TEST_F(Messages, AMessageArrivingWhileTheStateIsBusyIsDeliveredAfterwards) {
  {
    auto busy = cell->borrow_mut();
    window->invoke_handle_message("login");
    EXPECT_FALSE(*busy->adapters.login_item->is_enabled());
  }
  ASSERT_TRUE(spin_until([&] { return *cell->borrow()->adapters.login_item->is_enabled(); }, 60s));
}

TEST_F(Messages, QuitStoresPendingWorkFirst) {
  seed({}, {}, {note("n1", "Lecture", "before")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    state->note_draft->body = "after";
  }
  window->invoke_handle_message("quit");
  EXPECT_EQ(stored().notes.front().body, "after");
}

TEST_F(Messages, ClosingWithoutATrayQuitsAfterStoringWork) {
  seed({}, {}, {note("n1", "Lecture", "before")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    state->note_draft->body = "after";
  }
  on_close_requested(WeakWindow(window.get()), cell);
  EXPECT_EQ(stored().notes.front().body, "after");
}

// A field the note cannot store as it stands (a pasted title past 200 letters, a date that is no
// date) stops only that field: the body written beside it is stored by the close, whether the
// note was stored before or began with New note, and whether or not the pause's save had
// already named the refusal.
TEST_F(Messages, AClosingKeepsTheBodyBesideAFieldThatIsRefused) {
  ScopedScheduler installed{timers};
  const std::string body = "Everything I wrote in class today";
  const std::string long_title(201, 'L');
  struct Case {
    const char* name;
    bool new_note;
    const char* key;
    std::string value;
    bool paused;  // the pause's save ran first
    std::string title;  // stored afterwards
    std::string date;
    bool window_closed = false;  // else a quit signal's message
  };
  const std::string today = format_note_date(clock_today());
  const Case cases[] = {
      {"a stored note's title", false, "title", long_title, true, "Lecture", "2024-09-02"},
      {"a stored note's title, quit at once", false, "title", long_title, false, "Lecture",
       "2024-09-02"},
      {"a new note's title", true, "title", long_title, true, std::string(200, 'L'), today},
      {"a new note's title, quit at once", true, "title", long_title, false,
       std::string(200, 'L'), today},
      {"a stored note's date", false, "date", "2026-13-01", true, "Lecture", "2024-09-02"},
      {"a new note's date", true, "date", "2026-13-01", false, "", today},
      {"a new note's title, the window closed", true, "title", long_title, false,
       std::string(200, 'L'), today, true},
      {"a stored note's date, the window closed", false, "date", "2026-13-01", false, "Lecture",
       "2024-09-02", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed({}, {}, {note("n1", "Lecture", "before")});
    std::string id = "n1";
    {
      auto state = cell->borrow_mut();
      state->page = PageId::Notes;
      state->note_error.clear();
      if (c.new_note) {
        on_new_note(*window, *state);
        id = state->note_draft->id;
      } else {
        const auto& notes = state->planner.notes;
        open_note(*state,
                  static_cast<std::size_t>(std::ranges::find_if(notes, [](const domain::Note& n) {
                                             return n.id == "n1";
                                           }) - notes.begin()),
                  false);
      }
      note_field_edited(WeakWindow(window.get()), cell, *state, QString::fromUtf8(c.key),
                        QString::fromStdString(c.value));
    }
    type_in_note(body);
    if (c.paused) timers.advance(1s);
    // A quit whose refusal is not yet shown shows it first; the next one goes. A quit signal
    // asks as the message does; the window closed asks the same way.
    for (int asked = 0; asked < 2; ++asked) {
      if (c.window_closed) {
        on_close_requested(WeakWindow(window.get()), cell);
      } else {
        window->invoke_handle_message("quit");
      }
    }
    const auto notes = stored().notes;
    const auto written =
        std::ranges::find_if(notes, [&](const domain::Note& n) { return n.id == id; });
    ASSERT_NE(written, notes.end());
    EXPECT_EQ(written->body, body);
    EXPECT_EQ(written->title, c.title);
    EXPECT_EQ(written->date, c.date);
    close_note_for_next_case();
  }
}

TEST_F(Messages, ATrayThatCannotBeBuiltLeavesTheWindowAlone) {
  cell->borrow_mut()->launch_hidden = true;
  ::testing::internal::CaptureStderr();
  install_tray(WeakWindow(window.get()), cell);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The offscreen platform has no system tray: the failure is reported once, and there is no
  // tray for "--hidden" to hide the window into.
  EXPECT_EQ(err.rfind("no tray icon: ", 0), 0u) << err;
  EXPECT_EQ(cell->borrow()->tray, nullptr);
}

TEST_F(Messages, TheLoginFailureReachesTheSettingsPage) {
  class BrokenLogin final : public integrations::login::LoginItem {
   public:
    std::expected<bool, std::string> is_enabled() override { return std::unexpected("unreadable"); }
    std::expected<void, std::string> set_enabled(bool) override {
      return std::unexpected("read-only folder");
    }
  };
  cell->borrow_mut()->adapters.login_item = std::make_unique<BrokenLogin>();
  cell->borrow_mut()->page = PageId::Settings;
  window->invoke_handle_message("login");
  EXPECT_EQ(window->get_sign_in_state().settings_error,
            "Couldn't change Open at login: read-only folder");
  EXPECT_FALSE(window->get_sign_in_state().open_at_login);
}

TEST_F(Messages, AQuitSignalStoresAnEditYoungerThanTheAutosave) {
  ScopedScheduler installed{timers};  // the autosave's 500 ms pass only when the test says so
  auto watch = open_a_note_and_watch_quit_signals();
  ASSERT_TRUE(watch) << watch.error();
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string typed = "typed just before signal " + std::to_string(signal_number);
    type_in_note(typed);
    timers.advance(100ms);
    ASSERT_NE(stored().notes.front().body, typed);
    ASSERT_EQ(::kill(::getpid(), signal_number), 0);
    EXPECT_TRUE(spin_until([&] { return stored().notes.front().body == typed; }, 30s))
        << signal_number;
  }
  watch->reset();
  struct sigaction now {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);  // given back once the program no longer listens
}

TEST_F(Messages, AQuitSignalClosesAnOpenFileChooserAndQuitsAtOnce) {
  // No session bus: the in-process dialog, as on a desktop without the portal.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  ScopedScheduler installed{timers};
  auto watch = open_a_note_and_watch_quit_signals();
  ASSERT_TRUE(watch) << watch.error();
  type_in_note("typed before the chooser");
  // Once the dialog is up the signal comes; a student who never answers is stood in for by a
  // cancel long after, which must not be what closes it.
  bool signalled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (signalled || qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) == nullptr)
      return;
    signalled = true;
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
  });
  poll.start(20);
  bool student_answered = false;
  QTimer student;
  student.setSingleShot(true);
  QObject::connect(&student, &QTimer::timeout, [&] {
    student_answered = true;
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
  });
  student.start(60s);
  {
    // As a handler opens it: with the state in use until it is answered.
    auto state = cell->borrow_mut();
    EXPECT_EQ(file_chooser().open_path("Import a handout", {"Handouts", {"pdf", "txt", "md"}}),
              std::nullopt);
  }
  ASSERT_TRUE(signalled);
  EXPECT_FALSE(student_answered);
  // The quit waits one retry for the state, well inside the autosave's 500 ms, and stores the edit.
  timers.advance(100ms);
  EXPECT_TRUE(
      spin_until([&] { return stored().notes.front().body == "typed before the chooser"; }, 60s));
  watch->reset();
}

}  // namespace shell_handlers_test
}  // namespace quillmark::app

namespace quillmark::app {
namespace shell_handlers_test {

using Shortcuts = Messages;

TEST_F(Shortcuts, KeysMoveBetweenPagesAndOpenSheets) {
  struct Case {
    const char* label;
    const char* text;
    bool control, shift, alt, meta;
    bool handled;
    int page;                // expected afterwards
    int sheet;               // expected afterwards
    bool menu_open = false;  // the New menu is open before the key
  };
  const int none = static_cast<int>(SheetId::None);
  const Case cases[] = {
      {"Ctrl-3 opens Tasks", "3", true, false, false, false, true, 2, none},
      {"Meta counts as Ctrl", "4", false, false, false, true, true, 3, none},
      {"a leading plus is read", "+1", true, false, false, false, true, 0, none},
      {"Ctrl-5 is not a page", "5", true, false, false, false, false, 0, none},
      {"Ctrl-0 is not a page", "0", true, false, false, false, false, 0, none},
      {"a huge number is refused", "99999999999999999999999", true, false, false, false, false, 0,
       none},
      {"without Ctrl nothing", "3", false, false, false, false, false, 0, none},
      {"Alt spoils Ctrl", "3", true, false, true, false, false, 0, none},
      {"Ctrl-Shift-K does nothing", "k", true, true, false, false, false, 0, none},
      {"Ctrl-K opens quick add", "K", true, false, false, false, true, 0,
       static_cast<int>(SheetId::QuickAddSheet)},
      {"Escape closes the open sheet", "\x1b", false, false, false, false, true, 0, none, true},
      {"Escape with no sheet is not taken", "\x1b", false, false, false, false, false, 0, none},
      {"Ctrl-N opens a new assignment", "n", true, false, false, false, true, 0,
       static_cast<int>(SheetId::TaskFormSheet)},
      {"Ctrl-Shift-N opens a new class", "N", true, true, false, false, true, 0,
       static_cast<int>(SheetId::ClassFormSheet)},
      {"Ctrl-comma opens Settings", ",", true, false, false, false, true, 4, none},
      {"a page key goes to its page from an open sheet", "3", true, false, false, false, true, 2,
       none, true},
      {"so does Ctrl-comma", ",", true, false, false, false, true, 4, none, true},
  };
  for (const auto& c : cases) {
    if (c.menu_open) window->invoke_open_new_menu();
    const bool handled =
        window->invoke_shortcut_key(QString::fromUtf8(c.text), c.control, c.shift, c.alt, c.meta);
    EXPECT_EQ(handled, c.handled) << c.label;
    EXPECT_EQ(window->get_sheet(), c.sheet) << c.label;
    EXPECT_EQ(window->get_page(), c.page) << c.label;
    window->invoke_close_sheet();
    window->invoke_go_to_page(0);
  }
}

TEST_F(Shortcuts, EscapeOrCtrlBracketLeavesASettingsSectionFirst) {
  for (const auto& [text, control, alt, handled] :
       {std::tuple{"\x1b", false, false, true}, std::tuple{"[", true, false, true},
        std::tuple{"[", true, true, false}}) {
    window->invoke_go_to_page(4);
    cell->borrow_mut()->settings_section = "reminders";
    EXPECT_EQ(window->invoke_shortcut_key(text, control, false, alt, false), handled) << text;
    EXPECT_EQ(cell->borrow()->settings_section.empty(), handled) << text;
  }
  // With no section open, a second Escape is not taken.
  cell->borrow_mut()->settings_section.clear();
  EXPECT_FALSE(window->invoke_shortcut_key("\x1b", false, false, false, false));
}

}  // namespace shell_handlers_test
}  // namespace quillmark::app
