#include "app/features/features.hpp"
#include "app/features/notes/note_exports.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

// Runs a handler of the window and the state, in the handler frame.
template <class Handler>
auto in_frame(const WeakWindow& weak, const AppCellRef& cell, Handler handler) {
  return [weak, cell, handler](auto... args) {
    with_state(weak, cell,
               [handler, args...](MainWindow& w, AppState& s) { handler(w, s, args...); });
  };
}

}  // namespace

void wire_notes(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_note_field_edited(&window, [weak, cell](const QString& key, const QString& value) {
    with_state(weak, cell, [weak, cell, key, value](MainWindow&, AppState& s) {
      note_field_edited(weak, cell, s, key, value);
    });
  });
  // Today's note of a class: the handler borrows the state itself, so it runs once it is free.
  window.on_take_todays_note(&window, [weak, cell](const QString& class_id) {
    when_state_free(cell, [weak, cell, class_id] {
      if (MainWindow* w = weak.get()) on_open_todays_note(*w, cell, class_id, true);
    });
  });
  window.on_save_note(&window, in_frame(weak, cell, on_save_note_now));
  window.on_close_note(&window, in_frame(weak, cell, on_close_note));
  window.on_toggle_note_check(&window, in_frame(weak, cell, on_toggle_note_check));
  window.on_set_note_class(&window, in_frame(weak, cell, on_set_note_class));
  window.on_set_note_reading(&window, in_frame(weak, cell, on_set_note_preview));
  window.on_search_notes(&window, in_frame(weak, cell, on_search_notes));
  window.on_open_class_notes(&window, in_frame(weak, cell, on_open_class_notes));
  window.on_set_notes_layout(&window, in_frame(weak, cell, on_set_notes_layout));
  window.on_new_note(&window, in_frame(weak, cell, on_new_note));
  window.on_select_note(&window, in_frame(weak, cell, on_select_note));
  window.on_export_note_word(&window, in_frame(weak, cell, on_export_note_word));
  window.on_print_note(&window, [weak, cell] {
    with_state(weak, cell, [cell](MainWindow& w, AppState& s) { on_print_note(w, cell, s); });
  });
  window.on_delete_note(&window, [weak, cell] {
    with_state(weak, cell, [cell](MainWindow& w, AppState& s) { on_delete_note(w, cell, s); });
  });
  window.on_open_note_link(&window, [weak, cell](const QString& link) {
    when_state_free(cell, [cell, link] { on_open_note_link(*cell->borrow(), link); });
  });
  // The editor waits for these results: they are answered now, or not at all while the state is
  // busy.
  window.on_apply_note_format(
      &window, [weak, cell](const QString& key, const QString& text, int start, int end) {
        MainWindow* w = weak.get();
        if (w == nullptr || cell->in_use()) return NoteFormatEdit{};
        auto state = cell->borrow_mut();
        return on_format_note(*w, *state, key, text, start, end);
      });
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

  NoteToolsActions& tools = *window.note_tools_actions();
  tools.on_open_tidy(&window, in_frame(weak, cell, note_tools::open_tidy));
  tools.on_apply_tidy(&window, in_frame(weak, cell, note_tools::apply_tidy));
  tools.on_undo_tidy(&window, in_frame(weak, cell, note_tools::undo_tidy));
  tools.on_open_study_sheet(&window, in_frame(weak, cell, note_tools::open_study_sheet));
  tools.on_study_search_edited(&window, in_frame(weak, cell, note_tools::study_search_edited));
  tools.on_new_note_in_class(&window, in_frame(weak, cell, new_note_in_class));
  tools.on_open_quick_task(&window, in_frame(weak, cell, note_tools::open_quick_task));
  tools.on_quick_task_field_edited(&window, in_frame(weak, cell, note_tools::edit_quick_task));
  tools.on_save_quick_task(&window, in_frame(weak, cell, note_tools::save_quick_task));
  tools.on_open_tool_link(&window, [weak](const QString& link) {
    if (MainWindow* w = weak.get()) w->invoke_open_note_link(link);
  });
}

}  // namespace quillmark::app
