/*
 * Turns the user's actions on the Week page and the pings sheet into changes of AppState. A
 * handler alters the state first and then calls after_change with flags for what it touched.
 * Nothing here fills the page's records: refresh_week is registered for the Week flag and reads
 * the state these handlers leave.
 */
#include "app/features/week/week_handlers.hpp"

#include <algorithm>

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/week/week_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/classes/initials.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/week/week.hpp"

namespace quillmark::app {

void on_shift_week_page(MainWindow& window, AppState& state, int weeks) {
  using domain::week::kMaxWeekOffset;
  // Stepping stops at either limit: at kMaxWeekOffset a shift of 1 leaves the offset as it was.
  state.week.offset = std::clamp(state.week.offset + weeks, -kMaxWeekOffset, kMaxWeekOffset);
  after_change(window, state, Changed::Week);
}

void on_open_week_class(MainWindow& window, AppState& state, std::string key, int weekday) {
  // A block drawn before its meeting was removed (or its class deleted) opens nothing.
  if (weekday > 6 || !domain::week::has_meeting(current_class_copies(state.planner), key)) return;
  // The key is moved from here, so the has_meeting check has to come first. Its presence is also
  // what makes refresh_week build the card.
  state.week.card_meeting_key = std::move(key);
  state.week.card_day = static_cast<domain::DayIndex>(std::max(weekday, 0));
  state.sheet = SheetId::ClassDetailSheet;
  after_change(window, state, Changed::Week | Changed::Page);
}

void on_close_week_class(MainWindow& window, AppState& state) {
  state.week.card_meeting_key.reset();
  if (state.sheet == SheetId::ClassDetailSheet) state.sheet = SheetId::None;
  after_change(window, state, Changed::Week | Changed::Page);
}

void on_dismiss_week_notices(MainWindow& window, AppState& state) {
  // Moving to another week does not bring the notices back, as on_shift_week_page changes the
  // offset alone.
  state.week.notices_hidden = true;
  after_change(window, state, Changed::Week);
}

void on_open_pings(MainWindow& window, AppState& state) {
  state.sheet = SheetId::RecentPingsSheet;
  after_change(window, state, Changed::Page);
}

void on_mark_pings_read(MainWindow& window, AppState& state) {
  // Edited as a copy, so the planner's own profile is untouched by the lines before the save.
  auto profile = state.planner.profile;
  if (!profile.extra.is_object()) profile.extra = domain::Json::object();
  const auto now = now_ms();
  profile.extra["pingsReadAt"] = now;
  if (auto saved = save_profile_change(state, profile, now); !saved) {
    report_storage_error(saved.error());
  }
  after_change(window, state, Changed::Profile);
}

}  // namespace quillmark::app
