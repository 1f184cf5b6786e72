#pragma once
// What the window benchmarks share: an offscreen application, the time to the window's next
// frame after a change, and an item found by its object name.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "app/after_change.hpp"
#include "app/app_state.hpp"
#include "app/features/features.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::bench {

inline QApplication& offscreen_application() {
  static int argc = 1;
  static char name[] = "window_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Milliseconds until the window shows its next frame after `change`, or -1 past five seconds.
inline double ms_to_next_frame(QQuickWindow& window, const std::function<void()>& change) {
  QEventLoop loop;
  bool shown = false;
  auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
    shown = true;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  QElapsedTimer clock;
  clock.start();
  change();
  window.update();
  if (!shown) loop.exec();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  QObject::disconnect(swapped);
  return shown ? ms : -1;
}

inline QQuickItem* find_item(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = find_item(child, name)) return found;
  }
  return nullptr;
}

struct OpenedWindow {
  app::AppCellRef cell;
  std::unique_ptr<app::MainWindow> window;
};

// The window on the planner in `file`, its features wired, every model built; `prepare` sets
// the state's view choices before the first build.
inline OpenedWindow open_window(const std::filesystem::path& file,
                                const std::function<void(app::AppState&)>& prepare) {
  auto store = storage::Database::open(file);
  if (!store) std::abort();
  app::AppState state(std::move(*store));
  state.base_db_path = file;
  state.account_db_path = file;
  state.account_id = "anonymous";
  state.adapters.secrets = std::make_shared<integrations::MemorySecretStore>();
  state.adapters.notifier = std::make_shared<integrations::RecordingNotifier>();
  state.adapters.links = std::make_shared<integrations::RecordingLinkOpener>();
  state.adapters.login_item = std::make_unique<integrations::login::MemoryLoginItem>();
  state.adapters.player = std::make_unique<integrations::sound::SilentPlayer>();
  state.sign_in = std::make_shared<app::SignInShared>();
  state.snapshot = true;
  if (!app::reload_all(state)) std::abort();
  prepare(state);
  OpenedWindow out{std::make_shared<app::AppCell>(std::move(state)), nullptr};
  auto built = app::MainWindow::create();
  if (!built) std::abort();
  out.window = std::move(*built);
  {
    auto s = out.cell->borrow_mut();
    app::show_everything(*out.window, *s);
  }
  app::wire_all_features(*out.window, out.cell);
  return out;
}

}  // namespace quillmark::bench
