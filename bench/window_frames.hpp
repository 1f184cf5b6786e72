#pragma once
// What the window benchmarks share: an offscreen application, the time to the window's next
// frame after a change, and an item found by its object name.

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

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

}  // namespace quillmark::bench
