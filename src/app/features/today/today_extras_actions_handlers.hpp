#pragma once
// Today's extras answered: the after-class card and its check-in, the grade follow-up, the
// quotes editor and planning study time for a task from Today. The extras record is rebuilt
// after each of them (today_extras::refresh_models).

#include <string>

#include "app/core/handler_support.hpp"

namespace quillmark::app::today_extras {

// Both act on the class the after-class card showed (`shown_id`), never on one worked out
// again at the press: an empty id, or a class that is gone since, changes nothing.
void on_dismiss_just_ended(MainWindow& window, AppState& state, const std::string& shown_id);
void on_log_after_class(MainWindow& window, AppState& state, const std::string& shown_id);
void on_open_check_in(MainWindow& window, AppState& state);
// "Yes, add it": closes the check-in; while it was asking about a class, opens a blank
// assignment form for that class in place of the task sheet.
void on_check_in_yes(MainWindow& window, AppState& state);
// "No, I'm good": answers with the next class of today, or the end of the day.
void on_check_in_no(MainWindow& window, AppState& state);
// Opens the grade form for the task the card showed, filled from it and linked to it, when its
// follow-up is still open; an empty id, or a task whose follow-up has closed since, opens nothing.
void on_enter_follow_up_grade(MainWindow& window, AppState& state, const std::string& shown_id);
// Skips the follow-up of the task the card showed, when its follow-up is still open; an empty
// id, or a task whose follow-up has closed since, changes nothing.
void on_skip_follow_up_grade(MainWindow& window, AppState& state, const std::string& shown_id);
void on_edit_quotes(MainWindow& window, AppState& state);
// The editor's text; kept only while the editor is open.
void on_quotes_text(AppState& state, const std::string& text);
// Stores the draft and closes the editor; when the save fails the editor stays open with the
// draft and says why.
void on_save_quotes(MainWindow& window, AppState& state);
void on_cancel_quotes(MainWindow& window, AppState& state);
// Opens the class's notebook on the Notes page, only while the class still exists.
void on_open_class_notebook(MainWindow& window, AppState& state, const std::string& class_id);
// Plans study blocks for the task, or records that no free time was found for it.
void on_plan_study_block(MainWindow& window, AppState& state, const std::string& task_id);

}  // namespace quillmark::app::today_extras

namespace quillmark::app {
}  // namespace quillmark::app
