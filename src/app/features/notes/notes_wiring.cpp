#include "app/features/features.hpp"
#include "app/features/notes/note_exports.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/wire_rows.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

void edit_note_field(MainWindow& window, const AppCellRef& cell, AppState& state,
                     const QString& key, const QString& value) {
  note_field_edited(WeakWindow(&window), cell, state, key, value);
}

}  // namespace

void wire_notes(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_NOTES_CALLBACKS);
  QM_WIRE_ROWS(*window.note_tools_actions(), QM_NOTE_TOOLS_ACTIONS_CALLBACKS);

  // By hand: these run outside the usual frame.
  const WeakWindow weak(&window);
  // Today's note of a class (a row of the classes feature): the handler borrows the state itself,
  // so it runs once the state is free.
  window.on_take_todays_note(&window, [weak, cell](const QString& class_id) {
    when_state_free(cell, [weak, cell, class_id] {
      if (MainWindow* w = weak.get()) on_open_todays_note(*w, cell, class_id, true);
    });
  });
  // Opening a link only reads the state.
  window.on_open_note_link(&window, [cell](const QString& link) {
    when_state_free(cell, [cell, link] { on_open_note_link(*cell->borrow(), link); });
  });
  // The editor waits for the table's answer, which needs no state: it is answered even while
  // the state is busy.
  window.on_note_table_tab(&window, [](const QString& text, int cursor, bool backwards) {
    return on_note_table_tab(text, cursor, backwards);
  });
  window.on_note_cursor_moved(&window, [weak, cell](const QString& text, int position) {
    when_state_free(cell, [weak, cell, text, position] {
      MainWindow* w = weak.get();
      if (w == nullptr) return;
      on_note_cursor_moved(*w, *cell->borrow(), text, position);
    });
  });
  // The sheet's links open as the note's own links do.
  window.note_tools_actions()->on_open_tool_link(&window, [weak](const QString& link) {
    if (MainWindow* w = weak.get()) w->invoke_open_note_link(link);
  });
}

std::span<const DemoWord> notes_demo_words() { return {}; }

}  // namespace quillmark::app
