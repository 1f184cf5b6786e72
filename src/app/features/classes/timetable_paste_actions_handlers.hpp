#pragma once
// The paste-your-timetable sheet: opening it, reading the paste into review rows, the row edits,
// and adding the ticked rows as classes.

#include <optional>
#include <string>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app::setup {

// The three-line table "Use example table" puts into the sheet.
extern const std::string_view kExampleTimetable;

// Starts a fresh paste and opens the sheet on its paste step.
void open_timetable_paste(MainWindow& window, AppState& state);
// Reads the paste's text into review rows, or keeps the reader's sentence as the message.
void read_paste(AppState& state);
// Opens the sheet on the review of `text` (the example table and an unreadable row by default).
void demo_paste_fix(MainWindow& window, AppState& state,
                    const std::optional<std::string>& text = std::nullopt);

void set_paste_text(AppState& state, std::string text);
void use_example_table(MainWindow& window, AppState& state);
void review_paste(MainWindow& window, AppState& state);
void back_to_paste(MainWindow& window, AppState& state);
void toggle_paste_grouping(MainWindow& window, AppState& state);
void toggle_paste_row(MainWindow& window, AppState& state, int row);
void edit_paste_cell(MainWindow& window, AppState& state, int row, int column, std::string text);
void add_pasted_classes(MainWindow& window, AppState& state);

}  // namespace quillmark::app::setup
