#pragma once
// An application state over a fresh planner file, with in-memory adapters, and a window
// interface without a view: enough to drive handlers, timers and the harness in tests.

#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/window_records.hpp"
#include "app/qt_app.hpp"
#include "app/state/app_state.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app::testing {

// One folder per test process, made fresh so that a recycled process id never finds an earlier
// run's planners, and removed when the process ends.
inline const std::filesystem::path& test_folder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "quillmark-app-test-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no test folder");
      path = pattern;
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

inline std::filesystem::path fresh_database_path() {
  static std::atomic<int> counter{0};
  return test_folder() / ("planner-" + std::to_string(counter++) + ".sqlite");
}

inline AppCellRef make_state(const std::filesystem::path& path = fresh_database_path()) {
  auto store = storage::Database::open(path);
  EXPECT_TRUE(store.has_value());
  AppState state(std::move(*store));
  state.base_db_path = path;
  state.account_db_path = path;
  state.account_id = "anonymous";
  state.adapters.secrets = std::make_shared<integrations::MemorySecretStore>();
  state.adapters.notifier = std::make_shared<integrations::RecordingNotifier>();
  state.adapters.links = std::make_shared<integrations::RecordingLinkOpener>();
  state.adapters.login_item = std::make_unique<integrations::login::MemoryLoginItem>();
  state.adapters.player = std::make_unique<integrations::sound::SilentPlayer>();
  state.sign_in = std::make_shared<SignInShared>();
  return std::make_shared<AppCell>(std::move(state));
}

inline domain::TaskItem task(const char* id, const char* title,
                             domain::TaskKind kind = domain::TaskKind::Assignment) {
  domain::TaskItem t;
  t.id = id;
  t.title = title;
  t.kind = kind;
  return t;
}

inline domain::Note note(const char* id, const char* title, const char* body,
                         domain::Instant updated_at = 1) {
  domain::Note n;
  n.id = id;
  n.title = title;
  n.body = body;
  n.date = "2024-09-02";
  n.updated_at = updated_at;
  return n;
}

// "Quiz 1", 8 of 10 at a weight of 10, in `class_id`.
inline domain::GradeItem quiz_grade(const char* id, const char* class_id) {
  domain::GradeItem g;
  g.id = id;
  g.class_id = class_id;
  g.title = "Quiz 1";
  g.score = 8;
  g.max = 10;
  g.weight = 10;
  g.date = "2026-03-02";
  return g;
}

// An environment variable set for one test; what was there before is put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// Where every test's time starts: a Tuesday in term at 10:00 in the local zone, far from
// midnight, so that no test depends on when it runs.
inline domain::Date start_day() { return domain::make_date(2026, 3, 10); }
inline domain::Instant start_of_test() {
  return clock::local_to_ms({start_day(), std::chrono::hours{10}});
}

// A state and a window interface (no view) for one test. The app's clock is `timers`, standing
// still until a test advances it; a fixture that also wants the handlers' delays in its hands
// installs `timers` as the scheduler too.
class AppFixture : public ::testing::Test {
 protected:
  domain::Instant clock_now() const { return timers.now_ms(); }
  domain::LocalDateTime clock_local() const { return clock::local_from_ms(timers.now_ms()); }
  domain::Date clock_today() const { return clock_local().date; }

  void SetUp() override {
    qt_app();
    cell = make_state();
    window = std::make_unique<MainWindow>();
  }
  // Writes rows straight to the store and loads them, as if they had been saved earlier.
  void seed(const std::vector<domain::ClassItem>& classes,
            const std::vector<domain::TaskItem>& tasks,
            const std::vector<domain::Note>& notes = {}) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.import(classes, tasks, 1).has_value());
    for (const auto& n : notes) ASSERT_TRUE(state->store.notes().save(n).has_value());
    auto loaded = state->store.load_all();
    ASSERT_TRUE(loaded.has_value());
    state->planner = *loaded;
  }
  storage::PlannerData stored() {
    auto state = cell->borrow_mut();
    return *state->store.load_all();
  }

  ManualScheduler timers{start_of_test()};
  ScopedClock installed_clock{timers};
  AppCellRef cell;
  std::unique_ptr<MainWindow> window;
};

}  // namespace quillmark::app::testing
