#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/timetable_paste_actions.hpp"
#include "app/features/classes/timetable_paste_actions_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/wire_rows.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

void meeting_field_edited(AppState& state, const std::string& key, int row, std::string value) {
  on_meeting_field(state, row, key, std::move(value));
}

}  // namespace

void wire_classes(MainWindow& window, const AppCellRef& cell) {
  // takeTodaysNote is the notes feature's.
  QM_WIRE_ROWS(window, QM_CLASSES_CALLBACKS);
  QM_WIRE_ROWS(*window.timetable_paste_actions(), QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS);
}

std::span<const DemoWord> classes_demo_words() { return {}; }

}  // namespace quillmark::app
