// The records' meta-objects are generated from the header next to this file.
#include "app/composition/main_window.hpp"
#include "app/features/features.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/task_form/task_form_records.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace {

// The draft keeps every edit even when nothing can be shown; what the edit changed is shown
// through the change flow while the window is there.
void edit_draft(const WeakWindow& weak, const AppCellRef& cell,
                std::function<Changed(AppState&)> edit) {
  when_state_free(cell, [weak, cell, edit = std::move(edit)] {
    auto state = cell->borrow_mut();
    const Changed changed = edit(*state);
    if (MainWindow* w = weak.get()) after_change(*w, *state, changed);
  });
}

}  // namespace

void wire_task_form(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_TASK_FORM_CALLBACKS);
  // By hand: the draft edits (see edit_draft).
  const WeakWindow weak(&window);
  const auto form = [weak, cell](std::function<void(AppState&)> edit) {
    edit_draft(weak, cell, [edit = std::move(edit)](AppState& s) {
      edit(s);
      return Changed::TaskForm;
    });
  };
  window.on_task_field_edited(&window, [weak, cell](const QString& key, const QString& text) {
    edit_draft(weak, cell, [key = to_std(key), text = to_std(text)](AppState& s) {
      return on_task_text_field(s, key, text);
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
