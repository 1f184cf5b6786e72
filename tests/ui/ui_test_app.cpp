#include "ui/ui_test_app.hpp"

#include <QGuiApplication>
#include <cstdlib>

namespace quillmark::app::testing {

QGuiApplication& test_app() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}

}  // namespace quillmark::app::testing
