#include "app/features/features.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

constexpr std::uint8_t kLastPage = static_cast<std::uint8_t>(PageId::Week);

}  // namespace

void wire_shell(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_handle_message(&window,
                           [weak, cell](const QString& text) { handle_message(weak, cell, text); });
  window.on_go_to_page(&window, [weak, cell](int page) {
    if (page < 0 || page > kLastPage) return;
    with_state(weak, cell, [page](MainWindow& w, AppState& s) {
      reset_drafts(w, s, DraftAction::GoToPage, static_cast<PageId>(page));
    });
  });
  window.on_open_new_menu(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) {
      reset_drafts(w, s, DraftAction::NewMenu, s.page);
    });
  });
  window.on_close_sheet(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) {
      reset_drafts(w, s, DraftAction::CloseSheet, s.page);
    });
  });
  window.on_shortcut_key(
      &window, [weak, cell](const QString& text, bool control, bool shift, bool alt, bool meta) {
        // A key must be answered now: while the state is busy it is not taken.
        if (cell->in_use()) return false;
        MainWindow* w = weak.get();
        if (w == nullptr) return false;
        auto state = cell->borrow_mut();
        return on_shortcut_key(*w, *state, text.toStdString(), control, shift, alt, meta);
      });
  window.on_open_new_entry(&window, [weak, cell](const QString& key) {
    with_state(weak, cell, [key = key.toStdString()](MainWindow& w, AppState& s) {
      on_open_new_entry(w, s, key);
    });
  });
  window.on_open_or_create_task(&window, [weak, cell](const QString& id, const QString& class_id) {
    with_state(weak, cell,
               [id = id.toStdString(), class_id = class_id.toStdString()](
                   MainWindow& w, AppState& s) { on_open_or_create_task(w, s, id, class_id); });
  });
  window.on_toggle_theme(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_toggle_theme(w, s); });
  });
  window.on_load_sample_planner(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_load_sample_planner(w, s); });
  });
  window.on_undo(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { undo(w, s); });
  });
  window.on_dismiss_undo(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { dismiss_undo(w, s); });
  });
}

}  // namespace quillmark::app
