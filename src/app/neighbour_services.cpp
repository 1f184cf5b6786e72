#include "app/neighbour_services.hpp"

namespace quillmark::app {

// No sync engine is joined yet: the planner stays on this device and the status line says so
// (build_today_models).
void sync_tick(MainWindow&, AppState&) {}

// The reminder logic is not joined yet: nothing is due.
void reminder_tick(const AppState&) {}

// No update channel is joined yet.
void check_for_update(MainWindow&, AppState&, bool) {}

}  // namespace quillmark::app
