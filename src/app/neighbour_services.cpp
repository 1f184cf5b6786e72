#include "app/neighbour_services.hpp"

namespace quillmark::app {

// No sync engine is joined yet: the planner stays on this device and the status line says so
// (build_today_models).
void sync_tick(MainWindow&, AppState&) {}

}  // namespace quillmark::app
