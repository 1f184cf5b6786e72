#include "app/features/features.hpp"
#include "app/features/today/today_extras_actions_handlers.hpp"

namespace quillmark::app {

void wire_today(MainWindow& window, const AppCellRef& cell) {
  wire_today_extras_actions(window, cell);
}

}  // namespace quillmark::app
