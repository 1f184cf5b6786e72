#pragma once
// One QApplication for the whole test program (offscreen), made on first use.

#include <chrono>
#include <functional>

#include <QApplication>
#include <QElapsedTimer>

namespace quillmark::app::testing {

inline QApplication& qt_app() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Runs the event loop until `done` holds or `limit` passes; returns whether `done` held.
inline bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  qt_app();
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

// Runs the event loop for `span`.
inline void spin_for(std::chrono::milliseconds span) {
  spin_until([] { return false; }, span);
}

}  // namespace quillmark::app::testing
