#pragma once
// The task form's view: its values and choice lists, and its builders.

#include <span>
#include <vector>

#include "app/features/task_form/task_form_records.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

class ViewBuilders;

// The form's values and choice lists, before they become the window's list models.
struct TaskFormView {
  TaskForm form;  // every field but the list models and the two study fields
  std::vector<ChoiceRow> kinds;
  std::vector<ChoiceRow> classes;
  std::vector<ChoiceRow> due_presets;
  std::vector<ChoiceRow> estimates;
  std::vector<ChoiceRow> repeats;
  std::vector<TaskFormStep> checklist;
};
TaskFormView task_form_view(const TaskFormState& form, std::span<const domain::ClassItem> classes,
                            domain::Date today);

// Publishes the whole form, its dated flag and its due line.
void refresh_task_form(MainWindow& window, const AppState& state);
// The task form's builders: the draft as typed and the classes it offers; the due line alone.
void register_task_form_builders(ViewBuilders& builders);
// Publishes the form's dated flag and its due line.
void refresh_task_form_due_line(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
