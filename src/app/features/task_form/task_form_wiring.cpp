// The records' meta-objects are generated from the header next to this file.
#include "app/features/features.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/task_form/task_form_records.hpp"
#include "app/features/wire_rows.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

// The draft keeps every edit even when nothing can be shown; only the republishing needs the
// window.
void edit_draft(const WeakWindow& weak, const AppCellRef& cell, std::function<void(AppState&)> edit,
                std::function<void(MainWindow&, const AppState&)> republish) {
  when_state_free(cell, [weak, cell, edit = std::move(edit), republish = std::move(republish)] {
    auto state = cell->borrow_mut();
    edit(*state);
    if (MainWindow* w = weak.get()) republish(*w, *state);
  });
}

}  // namespace

void wire_task_form(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_TASK_FORM_CALLBACKS);
  // By hand: the draft edits (see edit_draft).
  const WeakWindow weak(&window);
  const auto form = [weak, cell](std::function<void(AppState&)> edit) {
    edit_draft(weak, cell, std::move(edit), refresh_task_form);
  };
  window.on_task_field_edited(&window, [weak, cell](const QString& key, const QString& text) {
    edit_draft(
        weak, cell,
        [key = to_std(key), text = to_std(text)](AppState& s) { on_task_text_field(s, key, text); },
        [key = to_std(key)](MainWindow& w, const AppState& s) {
          refresh_after_text_field(w, s, key);
        });
  });
  window.on_task_form_choice(&window, [form](const QString& key, const QString& value) {
    form([key = to_std(key), value = to_std(value)](AppState& s) { on_task_field(s, key, value); });
  });
  window.on_choose_due_preset(
      &window, [form](int index) { form([index](AppState& s) { on_task_due_preset(s, index); }); });
  window.on_add_subtask(&window, [form](const QString& title) {
    form([title = to_std(title)](AppState& s) { on_add_task_step(s, title); });
  });
  window.on_toggle_subtask(&window, [form](int index) {
    form([index](AppState& s) { on_toggle_task_step(s, index); });
  });
  window.on_remove_subtask(&window, [form](int index) {
    form([index](AppState& s) { on_remove_task_step(s, index); });
  });
}

std::span<const DemoWord> task_form_demo_words() { return {}; }

}  // namespace quillmark::app
