#include "app/features/features.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/wire_rows.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

void scale_band_edited(MainWindow& window, AppState& state, const std::string& key, int row,
                       const std::string& value) {
  on_scale_cell(window, state, row, key, value);
}

}  // namespace

void wire_grades(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_GRADES_CALLBACKS);
}

std::span<const DemoWord> grades_demo_words() { return {}; }

}  // namespace quillmark::app
