#pragma once
// What the student saw as done or typed that is not stored yet, finished before the program goes.
// Each feature adds its own work (register_<feature>_quit_work, beside its builders), so that
// the quit, which is the shell's, names no feature.

#include <cstdint>
#include <vector>

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

class QuitWork {
 public:
  // The rounds, in order: what is still being typed, then the open editors, then the changes
  // waiting out a delay, so that each round stores on top of what the round before stored.
  enum class Round : std::uint8_t { Typing, Editors, Waiting };
  using Finish = void (*)(AppState& state);
  // Asked at a first quit with a window: true when the quit waits, the window showing why.
  using Holds = bool (*)(MainWindow& window, AppState& state);
  struct Work {
    Round round;
    Finish finish;
    Holds holds;
  };
  void add(Round round, Finish finish, Holds holds = nullptr);
  const std::vector<Work>& all() const { return work_; }

 private:
  std::vector<Work> work_;
};

// Adds every feature's work in the feature list's order. The feature list defines it
// (features/features.cpp), so that this room names no feature.
void register_feature_quit_work(QuitWork& work);

// Finishes every feature's work, round by round. Runs before every quit.
void finish_pending_work(AppState& state);
// True when a feature's work keeps the program from going yet (see QuitWork::Holds).
bool quit_waits(MainWindow& window, AppState& state);

}  // namespace quillmark::app
