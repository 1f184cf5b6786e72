#pragma once
// The window's features (features.def): each installs the handlers of its own callbacks and
// answers its own demo words.

#include <span>
#include <string_view>

#include "app/core/after_change.hpp"
#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;
class QuitWork;

// A word of the demo harness's QUILLMARK_STATE that a feature answers: `apply` sets up what the
// word shows, on the prepared start's state before the first models are built.
struct DemoWord {
  std::string_view word;
  void (*apply)(MainWindow& window, AppState& state);
};

#define FEATURE(name)                                           \
  void wire_##name(MainWindow& window, const AppCellRef& cell); \
  std::span<const DemoWord> name##_demo_words();                \
  void register_##name##_builders(ViewBuilders& builders);      \
  void register_##name##_quit_work(QuitWork& work);
#include "app/features/features.def"
#undef FEATURE

// Every feature's wire_ function, once at start-up before the event loop runs. A callback no
// feature answers yet stays unwired (MainWindow::unwired_callbacks lists it).
void wire_all_features(MainWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
