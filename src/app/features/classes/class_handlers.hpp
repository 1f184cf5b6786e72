#pragma once
// The class form: every edit of the draft, save, delete and the meeting link. Indexes and keys
// come from the window and are checked here; one out of range changes nothing.

#include <string>
#include <string_view>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

inline constexpr std::size_t kMaxMeetingRows = 20;

// Publishes the class form state as the window's class form.
void refresh_class_models(MainWindow& window, const AppState& state);
// A blank form for a new class.
void reset_class_form(MainWindow& window, AppState& state);

// Appends a meeting row from 10:00 to 11:00 on no day; false at the row limit.
bool add_meeting_row(domain::ClassDraft& draft);

void on_edit_class(MainWindow& window, AppState& state, std::string_view id);
// The text handlers do not republish: the form already shows what was typed.
void on_class_field(AppState& state, std::string_view key, std::string text);
void on_meeting_field(AppState& state, int row, std::string_view key, std::string text);
void on_class_toggle(MainWindow& window, AppState& state, std::string_view key);
void on_class_choice(MainWindow& window, AppState& state, std::string_view key,
                     std::string_view value);
void on_class_color(MainWindow& window, AppState& state, int index);
void on_class_reminder_minutes(MainWindow& window, AppState& state, int minutes);
void on_meeting_day(MainWindow& window, AppState& state, int row, int weekday);
void on_add_meeting(MainWindow& window, AppState& state);
void on_remove_meeting(MainWindow& window, AppState& state, int row);
void on_save_class(MainWindow& window, AppState& state, bool add_another);
void on_delete_class(MainWindow& window, const AppCellRef& cell, AppState& state);
void on_open_meeting_link(const AppState& state, std::string_view text);

}  // namespace quillmark::app
