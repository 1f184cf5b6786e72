#include "app/features/features.hpp"
#include "app/features/today/today_models.hpp"
#include "app/features/week/week_handlers.hpp"
#include "app/features/wire_rows.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_week(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_WEEK_CALLBACKS);
}

std::span<const DemoWord> week_demo_words() { return {}; }

}  // namespace quillmark::app
