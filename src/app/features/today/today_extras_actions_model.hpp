#pragma once
// Today's extras: the class that has just ended and its check-in, the grade follow-up of a
// finished task, the quote of the moment and its editor, and the planning note of an exam.

#include <optional>
#include <span>
#include <string>

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The current class whose meeting ended at most 30 minutes ago, within the term; none otherwise.
const domain::ClassItem* class_just_ended(std::span<const domain::ClassItem> classes,
                                          const std::optional<domain::Date>& term_start,
                                          const std::optional<domain::Date>& term_end,
                                          const domain::LocalDateTime& now);

// Each finished task's completion time as last read from its extra fields, by place and record
// edition: a planner of thousands of finished tasks reads again only the records a reload brought.
class KnownCompletions {
 public:
  // `edition` is the record's, 0 when not known.
  std::optional<domain::Instant> of(std::size_t place, const domain::TaskItem& task,
                                    std::uint64_t edition);

 private:
  std::vector<std::uint64_t> editions_;  // 0 where nothing is kept
  std::vector<std::optional<domain::Instant>> at_;
};

// The finished task whose grade follow-up is open now: the earliest completed, ties to the
// earlier in the list. `known` may be null.
const domain::TaskItem* chosen_follow_up(const AppState& state, const domain::LocalDateTime& now,
                                         KnownCompletions* known = nullptr);

namespace today_extras {

// Opens the check-in for the current class with that id, else for the class that has just
// ended; with neither it says no class has just ended.
void open_check_in(MainWindow& window, AppState& state, const std::optional<std::string>& class_id);
// Rebuilds the extras record; an equal record notifies nothing.
void refresh_models(MainWindow& window, const AppState& state, KnownCompletions* known = nullptr);

}  // namespace today_extras
}  // namespace quillmark::app
