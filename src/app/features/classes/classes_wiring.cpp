#include "app/features/classes/class_handlers.hpp"
#include "app/features/features.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_classes(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  // Runs `work` with the window and the state once the state is free.
  const auto run = [weak, cell](std::function<void(MainWindow&, AppState&)> work) {
    with_state(weak, cell, std::move(work));
  };
  window.on_edit_class(&window, [run](const QString& id) {
    run([id = id.toStdString()](MainWindow& w, AppState& s) { on_edit_class(w, s, id); });
  });
  window.on_save_class(&window, [run](bool add_another) {
    run([add_another](MainWindow& w, AppState& s) { on_save_class(w, s, add_another); });
  });
  window.on_delete_class(&window, [run, cell] {
    run([cell](MainWindow& w, AppState& s) { on_delete_class(w, cell, s); });
  });
  window.on_class_field_edited(&window, [run](const QString& key, const QString& value) {
    run([key = key.toStdString(), value = value.toStdString()](MainWindow&, AppState& s) mutable {
      on_class_field(s, key, std::move(value));
    });
  });
  window.on_class_choice_edited(&window, [run](const QString& key, const QString& value) {
    run([key = key.toStdString(), value = value.toStdString()](MainWindow& w, AppState& s) {
      on_class_choice(w, s, key, value);
    });
  });
  window.on_choose_class_color(&window, [run](int index) {
    run([index](MainWindow& w, AppState& s) { on_class_color(w, s, index); });
  });
  window.on_set_class_reminder_minutes(&window, [run](int minutes) {
    run([minutes](MainWindow& w, AppState& s) { on_class_reminder_minutes(w, s, minutes); });
  });
  window.on_toggle_class_flag(&window, [run](const QString& key) {
    run([key = key.toStdString()](MainWindow& w, AppState& s) { on_class_toggle(w, s, key); });
  });
  window.on_add_meeting(&window,
                        [run] { run([](MainWindow& w, AppState& s) { on_add_meeting(w, s); }); });
  window.on_remove_meeting(&window, [run](int row) {
    run([row](MainWindow& w, AppState& s) { on_remove_meeting(w, s, row); });
  });
  window.on_toggle_meeting_day(&window, [run](int row, int weekday) {
    run([row, weekday](MainWindow& w, AppState& s) { on_meeting_day(w, s, row, weekday); });
  });
  window.on_meeting_field_edited(&window, [run](const QString& key, int row, const QString& value) {
    run([key = key.toStdString(), row, value = value.toStdString()](
            MainWindow&, AppState& s) mutable { on_meeting_field(s, row, key, std::move(value)); });
  });
  window.on_open_meeting_link(&window, [run](const QString& url) {
    run([url = url.toStdString()](MainWindow&, AppState& s) { on_open_meeting_link(s, url); });
  });
}

}  // namespace quillmark::app
