#include "app/features/features.hpp"

namespace quillmark::app {

// No handlers yet: this feature's callbacks stay unwired.
void wire_focus(MainWindow&, const AppCellRef&) {}

}  // namespace quillmark::app
