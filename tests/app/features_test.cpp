#include "app/features/features.hpp"

#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace features_test {

using testing::AppFixture;
using testing::note;
using testing::task;

using Wiring = AppFixture;

// Callbacks that no feature answers yet, as "Host.callback", each with its reason. Every other
// row of every callback table must have exactly one handler.
const QStringList kUnanswered = {};

TEST_F(Wiring, EveryCallbackRowHasExactlyOneHandler) {
  wire_all_features(*window, cell);
  EXPECT_EQ(window->unwired_callbacks(), kUnanswered);
  // Wiring again replaces every handler rather than adding a second one.
  wire_all_features(*window, cell);
  EXPECT_EQ(window->unwired_callbacks(), kUnanswered);
}

TEST_F(Wiring, ARowsHandlerGetsTextsAsStdStringInItsOwnShape) {
  const WeakWindow weak(window.get());
  std::vector<std::string> seen;
  row_slot<void>(weak, cell, [&](MainWindow&, AppState&, const std::string& text, int n) {
    seen.push_back(text + "/" + std::to_string(n));
  })(u"Déjà vu"_qs, 2);
  row_slot<void>(weak, cell, [&](MainWindow&, const AppCellRef& held, AppState&) {
    seen.push_back(held == cell ? "cell" : "another cell");
  })();
  row_slot<void>(weak, cell, [&](AppState&, bool on) { seen.push_back(on ? "on" : "off"); })(true);
  // A handler that works on the Qt text takes it as raised.
  row_slot<void>(weak, cell, [&](MainWindow&, AppState&, const QString& text) {
    seen.push_back(to_std(text.toUpper()));
  })(u"qt"_qs);
  EXPECT_EQ(seen, (std::vector<std::string>{"Déjà vu/2", "cell", "on", "QT"}));
}

TEST_F(Wiring, ARowWithAResultIsAnsweredAtOnceOrEmptyWhileTheStateIsBusy) {
  const WeakWindow weak(window.get());
  const auto answer =
      row_slot<int>(weak, cell, [](MainWindow&, AppState&, int n) { return n + 1; });
  EXPECT_EQ(answer(41), 42);
  {
    auto busy = cell->borrow();
    EXPECT_EQ(answer(41), 0);
  }
  // Off the UI thread nothing is answered and nothing runs.
  int off_thread = -1;
  std::thread([&] { off_thread = answer(41); }).join();
  EXPECT_EQ(off_thread, 0);
}

// A row wrapped in then_change runs its handler with the raised arguments, then only the builders
// that read what it said changed.
TEST_F(Wiring, AThenChangeRowRunsTheBuildersOfWhatItSaysChanged) {
  show_everything(*window, *cell->borrow_mut());
  const WeakWindow weak(window.get());
  std::string seen;
  row_slot<void>(weak, cell,
                 then_change([&](AppState&, const std::string& text) { seen = text; },
                             Changed::Imports))(u"feed"_qs);
  EXPECT_EQ(seen, "feed");
  EXPECT_EQ(view_builders(*cell->borrow_mut()).last_run(),
            (std::vector<std::string_view>{"imports"}));
}

TEST(DemoWords, NoWordIsAnsweredByTwoFeatures) {
  std::map<std::string_view, int> answers;
#define FEATURE(name) \
  for (const DemoWord& demo : name##_demo_words()) ++answers[demo.word];
#include "app/features/features.def"
#undef FEATURE
  EXPECT_FALSE(answers.empty());
  for (const auto& [word, count] : answers) EXPECT_EQ(count, 1) << word;
}

using AfterChange = AppFixture;

TEST_F(AfterChange, StoredChangesReloadAndRebuildWhatShowsThem) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab")}, {note("n1", "Lecture", "body")});
  auto state = cell->borrow_mut();
  state->page = PageId::Notes;  // where the open note is shown
  // Written behind the loaded planner, as another handler's write would be.
  ASSERT_TRUE(state->store.tasks().set_done("t1", true, 5).has_value());

  struct Case {
    Changed changed;
    int badge;  // open tasks shown after the change
  };
  // A change that stored nothing does not reload: the badge still shows the old planner.
  for (const auto& c : {Case{Changed::Undo, 2}, Case{Changed::Tasks, 1}}) {
    after_change(*window, *state, c.changed);
    EXPECT_EQ(window->get_tasks_badge_count(), c.badge) << static_cast<int>(c.changed);
  }

  open_note(*state, 0, false);
  state->note_draft->body = "edited";
  EXPECT_EQ(window->get_open_note().body, "");
  after_change(*window, *state, Changed::Tasks);  // not a notes change: the note is not rebuilt
  EXPECT_EQ(window->get_open_note().body, "");
  after_change(*window, *state, Changed::Notes);
  EXPECT_EQ(window->get_open_note().body, "edited");

  state->page = PageId::Settings;
  state->settings_status.give("status");
  after_change(*window, *state, Changed::Page | Changed::Settings);
  EXPECT_EQ(window->get_page(), static_cast<int>(PageId::Settings));
  EXPECT_EQ(window->get_sign_in_state().settings_error, "status");
}

}  // namespace features_test
}  // namespace quillmark::app
