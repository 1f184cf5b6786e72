#include "ui/ui_test_app.hpp"

#include "ui/animation_watch.hpp"

#include <QApplication>
#include <cstdlib>

namespace quillmark::app::testing {

QGuiApplication& test_app() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  // A QApplication, as the program makes one (QtTest takes qApp for one when Widgets is linked).
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    auto* made = new QApplication(argc, argv);
    (void)animation_watch();
    return made;
  }();
  return *app;
}

}  // namespace quillmark::app::testing
