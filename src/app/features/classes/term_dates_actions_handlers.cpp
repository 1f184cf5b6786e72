/*
 * Runs the prompt for the term's start and end dates, whose working copy is state.term_dates while
 * the prompt is open. offer_term_dates fills that draft, edits overwrite its two texts, and
 * refresh_term_dates_prompt copies it into the record the window shows. Accepting or declining
 * writes the profile, drops the draft and picks the next sheet. A refused or unsaved accept keeps
 * the draft and puts a sentence in its message.
 */
#include "app/features/classes/term_dates_actions_handlers.hpp"

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/classes/term_dates_actions.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/calendar.hpp"
#include "domain/imports/import_result.hpp"
#include "domain/profile/profile_form.hpp"

namespace quillmark::app {
namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The shape is checked before the date is read: "2025-01-05" goes on to read_ymd, while "2025-1-5"
// has eight characters and comes back unchanged. A well-shaped text that read_ymd turns down also
// comes back as it was.
std::string term_date_label(std::string_view text) {
  bool shaped = text.size() == 10;
  for (std::size_t i = 0; shaped && i < text.size(); ++i) {
    shaped = (i == 4 || i == 7) ? text[i] == '-' : is_ascii_digit(text[i]);
  }
  if (shaped) {
    if (auto date = domain::imports::read_ymd(text)) return domain::short_date(*date);
  }
  return std::string(text);
}

// Deleted classes stay in the list with deleted_at set, so they are passed over. Ask this before
// new classes reach the planner, because a single live class makes the answer false.
bool first_term_setup(const AppState& state) {
  for (const auto& c : state.planner.classes) {
    if (!c.deleted_at) return false;
  }
  const auto& profile = state.planner.profile;
  const auto prompted = profile.extra.find("termSetupPrompted");
  if (prompted != profile.extra.end() && *prompted == true) return false;
  return !profile.term_start && !profile.term_end;
}

void refresh_term_dates_prompt(MainWindow& window, const AppState& state) {
  if (!state.term_dates) return;
  const TermDatesDraft& draft = *state.term_dates;
  TermPrompt record;
  // found needs both dates. With only a start detected, the general question is shown, but the
  // start text is still filled in below.
  if (draft.found) {
    record.title = QStringLiteral("We found a term");
    record.body = qs(std::string("We found a term from ") + term_date_label(draft.start) + " to " +
                     term_date_label(draft.end) + ". Use these dates?");
  } else {
    record.title = QStringLiteral("When does your semester run?");
    record.body = QStringLiteral(
        "Set this once to keep your timetable and grade report in the right term. You can change "
        "it later in Profile.");
  }
  record.start = qs(draft.start);
  record.end = qs(draft.end);
  record.error = qs(draft.message.text);
  record.error_count = domain::occasion_of(draft.message.given);
  window.term_dates_actions()->set_term_prompt(record);
}

void offer_term_dates(MainWindow& window, AppState& state,
                      const std::optional<DetectedTerm>& detected, bool back_to_class_form) {
  TermDatesDraft draft;
  if (detected) {
    draft.start = detected->start;
    draft.end = detected->end.value_or("");
    draft.found = detected->end.has_value();
  }
  draft.back_to_class_form = back_to_class_form;
  // Replaces any earlier draft whole, so old texts and an old message cannot carry over into the
  // new prompt.
  state.term_dates = std::move(draft);
  state.sheet = SheetId::TermDatesPrompt;
  after_change(window, state, Changed::TermDates | Changed::Page);
}

void save_term_dates(MainWindow& window, AppState& state, const domain::Profile& profile) {
  if (auto saved = save_profile_change(state, profile, now_ms()); !saved) {
    // The save can run with no prompt open, and then there is no draft to hold the message.
    if (state.term_dates) {
      state.term_dates->message.give(std::string("Could not save on this device: ") +
                                     saved.error().message());
      after_change(window, state, Changed::TermDates);
    }
    return;
  }
  // Read before the reset, which destroys the draft that holds the flag.
  const bool back = state.term_dates && state.term_dates->back_to_class_form;
  state.term_dates.reset();
  state.sheet = back ? SheetId::ClassFormSheet : SheetId::None;
  after_change(window, state, Changed::Profile | Changed::Page);
}

// Leaves the draft and the sheet alone and raises no change; the caller that is closing the prompt
// does both.
bool record_term_setup_declined(AppState& state) {
  if (!state.term_dates) return false;
  return save_profile_change(state, domain::term_setup::declined(state.planner.profile), now_ms())
      .has_value();
}

void decline_term_dates(MainWindow& window, AppState& state) {
  (void)save_profile_change(state, domain::term_setup::declined(state.planner.profile), now_ms());
  // "Not now" is never refused: when the answer cannot be kept, the prompt still goes, and it
  // may ask again next time.
  const bool back = state.term_dates && state.term_dates->back_to_class_form;
  state.term_dates.reset();
  state.sheet = back ? SheetId::ClassFormSheet : SheetId::None;
  after_change(window, state, Changed::Profile | Changed::Page);
}

void on_accept_term_dates(MainWindow& window, AppState& state) {
  if (!state.term_dates) return;
  // accept gives back either a new profile or a sentence, so the planner's own profile is
  // untouched when the texts are refused.
  auto profile = domain::term_setup::accept(state.planner.profile, state.term_dates->start,
                                            state.term_dates->end, local_today());
  if (!profile) {
    state.term_dates->message.give(profile.error());
    after_change(window, state, Changed::TermDates);
    return;
  }
  save_term_dates(window, state, *profile);
}

// Raises no change itself: the callbacks table wraps it in then_change with Changed::TermDates.
void on_edit_term_dates(AppState& state, std::string_view id, std::string value) {
  if (!state.term_dates) return;
  (id == "start" ? state.term_dates->start : state.term_dates->end) = std::move(value);
}

}  // namespace quillmark::app
