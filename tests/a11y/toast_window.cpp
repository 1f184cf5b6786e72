// The program's window alone, holding the undo toast, for the accessibility check: the program
// itself offers an undo only after a change that its placeholder screens cannot make yet, and
// the demo harness shows one only in snapshot mode, which ends after 1.5 s.
// Usage: a11y_toast_window [failed]
#include <cstdio>
#include <string_view>

#include <QApplication>

#include "app/composition/main_window.hpp"

int main(int argc, char** argv) {
  using quillmark::app::MainWindow;
  QApplication app(argc, argv);
  auto built = MainWindow::create();
  if (!built) {
    std::fprintf(stderr, "%s\n", built.error().debug().c_str());
    return 1;
  }
  MainWindow& window = **built;
  if (argc > 1 && std::string_view(argv[1]) == "failed") {
    window.set_undo_text(QStringLiteral("Could not complete this task: disk full"));
    window.set_undo_failed(true);
  } else {
    window.set_undo_text(QStringLiteral("Problem set 7 done"));
  }
  window.show();
  return QApplication::exec();
}
