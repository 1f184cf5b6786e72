// The records' meta-objects are generated from the header next to this file.
#include "app/features/features.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/task_form/task_form_records.hpp"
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
  const WeakWindow weak(&window);
  const auto form = [weak, cell](std::function<void(AppState&)> edit) {
    edit_draft(weak, cell, std::move(edit), refresh_task_form);
  };
  window.on_edit_task(&window, [weak, cell](const QString& id) {
    with_state(weak, cell,
               [id = id.toStdString()](MainWindow& w, AppState& s) { on_edit_task(w, s, id); });
  });
  window.on_task_field_edited(&window, [weak, cell](const QString& key, const QString& text) {
    edit_draft(
        weak, cell,
        [key = key.toStdString(), text = text.toStdString()](AppState& s) {
          on_task_text_field(s, key, text);
        },
        [key = key.toStdString()](MainWindow& w, const AppState& s) {
          refresh_after_text_field(w, s, key);
        });
  });
  window.on_task_form_choice(&window, [form](const QString& key, const QString& value) {
    form([key = key.toStdString(), value = value.toStdString()](AppState& s) {
      on_task_field(s, key, value);
    });
  });
  window.on_choose_due_preset(
      &window, [form](int index) { form([index](AppState& s) { on_task_due_preset(s, index); }); });
  window.on_add_subtask(&window, [form](const QString& title) {
    form([title = title.toStdString()](AppState& s) { on_add_task_step(s, title); });
  });
  window.on_toggle_subtask(&window, [form](int index) {
    form([index](AppState& s) { on_toggle_task_step(s, index); });
  });
  window.on_remove_subtask(&window, [form](int index) {
    form([index](AppState& s) { on_remove_task_step(s, index); });
  });
  window.on_save_task(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_save_task(w, s); });
  });
  window.on_focus_on_form_task(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_focus_from_task_form(w, s); });
  });
  window.on_focus_on_open_task(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_focus_from_task_detail(w, s); });
  });
  window.on_delete_task(&window, [weak, cell] {
    with_state(weak, cell, [cell](MainWindow& w, AppState& s) { on_delete_task(w, cell, s); });
  });
}

}  // namespace quillmark::app
