#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_notes(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_note_field_edited(&window, [weak, cell](const QString& key, const QString& value) {
    with_state(weak, cell, [weak, cell, key, value](MainWindow&, AppState& s) {
      note_field_edited(weak, cell, s, key, value);
    });
  });
}

}  // namespace quillmark::app
