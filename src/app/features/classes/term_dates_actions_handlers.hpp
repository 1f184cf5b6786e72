#pragma once
// The semester-dates prompt: opening it (after a first import, or when a screen asks), its
// record, saving the chosen dates and recording a "Not now".

#include <optional>
#include <string>
#include <string_view>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

// A term found in an import: a start text and maybe an end text.
struct DetectedTerm {
  std::string start;
  std::optional<std::string> end;
};

void offer_term_dates(MainWindow& window, AppState& state,
                      const std::optional<DetectedTerm>& detected, bool back_to_class_form);
void refresh_term_dates_prompt(MainWindow& window, const AppState& state);
// Saves the profile and closes the prompt; a failed save keeps it open with its message.
void save_term_dates(MainWindow& window, AppState& state, const domain::Profile& profile);
void decline_term_dates(MainWindow& window, AppState& state);
// Records "Not now" in the profile, for a prompt that something else is closing; false when
// nothing was written (no prompt open, or the save failed and it may ask again).
bool record_term_setup_declined(AppState& state);
// "Jan 5" for a real "YYYY-MM-DD" date; any other text as it is.
std::string term_date_label(std::string_view text);

void on_accept_term_dates(MainWindow& window, AppState& state);
// "start" sets the start text, any other id the end text.
void on_edit_term_dates(AppState& state, std::string_view id, std::string value);

// Whether a planner about to receive its first classes should be asked for its term: no live
// class, the prompt never answered, and neither term date set.
bool first_term_setup(const AppState& state);

}  // namespace quillmark::app
