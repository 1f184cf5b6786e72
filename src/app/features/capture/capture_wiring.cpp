#include "app/features/capture/capture_handlers.hpp"
#include "app/features/features.hpp"

namespace quillmark::app {

void wire_capture(MainWindow& window, const AppCellRef& cell) {
  wire_capture_actions(window, cell);
}

}  // namespace quillmark::app
