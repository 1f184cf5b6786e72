#pragma once
// Today's extras: the class that has just ended and its check-in, the grade follow-up of a
// finished task, the quote of the moment and its editor, and the planning note of an exam.

#include <optional>
#include <span>
#include <string>

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The current class whose meeting ended at most 30 minutes ago, within the term; none otherwise.
const domain::ClassItem* class_just_ended(std::span<const domain::ClassItem> classes,
                                          const std::optional<domain::Date>& term_start,
                                          const std::optional<domain::Date>& term_end,
                                          const domain::LocalDateTime& now);

// The finished task whose grade follow-up is open now: the earliest completed, ties to the
// earlier in the list.
const domain::TaskItem* chosen_follow_up(const AppState& state, const domain::LocalDateTime& now);

namespace today_extras {

// Opens the check-in for the current class with that id, else for the class that has just
// ended; with neither it says no class has just ended.
void open_check_in(MainWindow& window, AppState& state, const std::optional<std::string>& class_id);
// Rebuilds the extras record; an equal record notifies nothing.
void refresh_models(MainWindow& window, const AppState& state);

}  // namespace today_extras
}  // namespace quillmark::app
