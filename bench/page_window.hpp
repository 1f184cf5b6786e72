#pragma once
// The real window offscreen for the page benchmarks: the application, a planner file opened as
// the program opens it, and the time from a change to the next frame.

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

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/features/features.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/state/app_state.hpp"

namespace quillmark::bench {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "page_bench";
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

// Shows the window to its first frame. Then the program compiles its other pages' files; this
// waits for that too, as a student's first click would come later.
inline void show_window(app::MainWindow& window) {
  if (ms_to_next_frame(*window.quick_window(), [&] { window.show(); }) < 0) std::abort();
  window.warm_pages();
  QElapsedTimer clock;
  clock.start();
  while (!window.pages_warm() && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// Milliseconds to the first frame of `page`, opened from a light page as a click in the sidebar
// would open it; -1 when it showed no frame.
inline double ms_to_open(app::MainWindow& window, app::PageId page) {
  QQuickWindow& quick = *window.quick_window();
  ms_to_next_frame(quick, [&] { window.set_page(app::PageId::About); });
  return ms_to_next_frame(quick, [&] { window.set_page(page); });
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

// The planner in `file` loaded and shown on a light page (unless `prepare` chooses another),
// every feature wired; `prepare` sets the state before the first build.
inline OpenedWindow open_window(const std::filesystem::path& file,
                                const std::function<void(app::AppState&)>& prepare = {}) {
  using namespace quillmark::app;
  auto store = storage::Database::open(file);
  if (!store) std::abort();
  AppState state(std::move(*store));
  state.base_db_path = file;
  state.account_db_path = file;
  state.account_id = "anonymous";
  state.adapters.secrets = std::make_shared<integrations::MemorySecretStore>();
  state.adapters.notifier = std::make_shared<integrations::RecordingNotifier>();
  state.adapters.links = std::make_shared<integrations::RecordingLinkOpener>();
  state.adapters.login_item = std::make_unique<integrations::login::MemoryLoginItem>();
  state.adapters.player = std::make_unique<integrations::sound::SilentPlayer>();
  state.sign_in = std::make_shared<SignInShared>();
  state.snapshot = true;
  if (!reload_all(state)) std::abort();
  state.page = PageId::About;
  if (prepare) prepare(state);
  OpenedWindow out{std::make_shared<AppCell>(std::move(state)), nullptr};
  auto built = MainWindow::create();
  if (!built) std::abort();
  out.window = std::move(*built);
  {
    auto s = out.cell->borrow_mut();
    show_everything(*out.window, *s);
  }
  wire_all_features(*out.window, out.cell);
  return out;
}

}  // namespace quillmark::bench
