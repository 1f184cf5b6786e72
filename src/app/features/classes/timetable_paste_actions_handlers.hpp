#pragma once
// The paste-your-timetable sheet: opening it, reading the paste into review rows, the review's
// record, the row edits, and adding the ticked rows as classes.

#include <string>

#include "app/after_change.hpp"
#include "app/handler_support.hpp"

namespace quillmark::app {

// The three-line table "Use example table" puts into the sheet.
extern const std::string_view kExampleTimetable;

void open_timetable_paste(MainWindow& window, AppState& state);
// Fills the review rows from the pasted text, or the message when it cannot be read.
void read_paste(AppState& state);
void refresh_timetable_review(MainWindow& window, const AppState& state);
void add_pasted_classes(MainWindow& window, AppState& state);

void on_use_example_table(MainWindow& window, AppState& state);
void on_review_paste(MainWindow& window, AppState& state);
void on_paste_back(MainWindow& window, AppState& state);
void on_toggle_grouping(MainWindow& window, AppState& state);
void on_edit_timetable_paste(AppState& state, std::string text);
void on_toggle_timetable_row(MainWindow& window, AppState& state, int row);
void on_edit_timetable_cell(MainWindow& window, AppState& state, int row, int column,
                            std::string text);

void wire_timetable_paste_actions(MainWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
