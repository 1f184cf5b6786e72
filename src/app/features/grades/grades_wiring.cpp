#include "app/features/features.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_grades(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  // Runs `work` with the window and the state once the state is free.
  const auto run = [weak, cell](std::function<void(MainWindow&, AppState&)> work) {
    with_state(weak, cell, std::move(work));
  };
  window.on_open_add_grade(&window,
                           [run] { run([](MainWindow& w, AppState& s) { on_new_grade(w, s); }); });
  window.on_edit_grade(&window, [run](const QString& id) {
    run([id = id.toStdString()](MainWindow& w, AppState& s) { on_edit_grade(w, s, id); });
  });
  window.on_save_grade(&window, [run](bool add_another) {
    run([add_another](MainWindow& w, AppState& s) { on_save_grade(w, s, add_another); });
  });
  window.on_delete_grade(&window, [run, cell] {
    run([cell](MainWindow& w, AppState& s) { on_delete_grade(w, cell, s); });
  });
  window.on_delete_grade_by_id(&window, [run, cell](const QString& id) {
    run([cell, id = id.toStdString()](MainWindow& w, AppState& s) {
      on_delete_grade_row(w, cell, s, id);
    });
  });
  window.on_grade_field_edited(&window, [run](const QString& key, const QString& value) {
    run([key = key.toStdString(), value = value.toStdString()](MainWindow& w, AppState& s) mutable {
      on_grade_field(w, s, key, std::move(value));
    });
  });
  window.on_choose_grade_class(&window, [run](const QString& id) {
    run([id = id.toStdString()](MainWindow& w, AppState& s) { on_grade_class(w, s, id); });
  });
  window.on_choose_grade_kind(&window, [run](const QString& key) {
    run([key = key.toStdString()](MainWindow& w, AppState& s) { on_grade_kind(w, s, key); });
  });
  window.on_use_remaining_weight(
      &window, [run] { run([](MainWindow& w, AppState& s) { on_grade_fill_weight(w, s); }); });
  window.on_select_grades_class(&window, [run](const QString& id) {
    run([id = id.toStdString()](MainWindow& w, AppState& s) { on_select_grades_class(w, s, id); });
  });
  window.on_set_grade_goal(&window, [run](float goal) {
    run([goal](MainWindow& w, AppState& s) { on_set_grade_goal(w, s, goal); });
  });
  window.on_export_grade_report(
      &window, [run] { run([](MainWindow& w, AppState& s) { on_export_grade_report(w, s); }); });
  window.on_set_grading_scale(&window, [run](const QString& key) {
    run([key = key.toStdString()](MainWindow& w, AppState& s) { on_save_scale(w, s, key); });
  });
  window.on_add_scale_band(
      &window, [run] { run([](MainWindow& w, AppState& s) { on_add_scale_row(w, s); }); });
  window.on_scale_band_edited(&window, [run](const QString& key, int row, const QString& value) {
    run([key = key.toStdString(), row, value = value.toStdString()](MainWindow& w, AppState& s) {
      on_scale_cell(w, s, row, key, value);
    });
  });
  window.on_remove_scale_band(&window, [run](int row) {
    run([row](MainWindow& w, AppState& s) { on_remove_scale_row(w, s, row); });
  });
  window.on_choose_scale_preset(&window, [run](const QString& key) {
    run([key = key.toStdString()](MainWindow& w, AppState& s) { on_scale_preset(w, s, key); });
  });
}

}  // namespace quillmark::app
