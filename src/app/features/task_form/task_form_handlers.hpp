#pragma once
// The task form: opening it on a task, every edit of its draft, saving and deleting.

#include <string>

#include "app/core/after_change.hpp"
#include "app/features/task_form/task_form_records.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

// A blank form for a new task of that kind, due in three days; published at once.
void start_blank_task_form(MainWindow& window, AppState& state, domain::TaskKind kind);

// A blank assignment form for the class (the Inbox when no live class has that id), opened
// over whatever sheet was open.
void open_task_form_for_class(MainWindow& window, AppState& state, const std::string& class_id);

void on_edit_task(MainWindow& window, AppState& state, const std::string& id);

// Draft edits. They change the state even when nothing can be shown; the caller shows them
// through after_change: Changed::TaskForm after all of them but the text fields, which return
// what they changed (the due line for a due date or time, nothing for the other texts, which
// the fields already show as typed).
Changed on_task_text_field(AppState& state, const std::string& key, const std::string& text);
void on_task_field(AppState& state, const std::string& key, const std::string& value);
void on_task_due_preset(AppState& state, int index);
void on_add_task_step(AppState& state, const std::string& text);
void on_toggle_task_step(AppState& state, int index);
void on_remove_task_step(AppState& state, int index);

// Saves the draft. Saved from the task sheet's own task, the form returns to that sheet;
// otherwise it closes.
void on_save_task(MainWindow& window, AppState& state);
// Soft-deletes the task being edited and closes the task sheet with it. Only a delete that
// changed a row closes the form and is offered for undo; a failure stays in the form with its
// message.
void on_delete_task(MainWindow& window, const AppCellRef& cell, AppState& state);

// A focus session for the saved task the form edits; nothing for a new task.
void on_focus_from_task_form(MainWindow& window, AppState& state);
// A focus session for the task open in the task sheet; nothing while none is open.
void on_focus_from_task_detail(MainWindow& window, AppState& state);

}  // namespace quillmark::app
