#pragma once
// The application's half of the reminders, every 30 seconds on the UI thread: asks the rules
// what is due, records the fired keys in the database, and hands the notices to a worker thread.

#include <memory>
#include <vector>

#include "app/state/app_state.hpp"
#include "domain/planning/follow_up.hpp"
#include "domain/planning/reminders.hpp"

namespace quillmark::app {

inline constexpr const char* kFiredRemindersKey = "reminders.fired";

// One tick at the device's clock.
void reminder_tick(AppState& state);
// One tick at the given readings: `now` the local wall-clock time, `now_ms` the instant.
void reminder_tick_at(AppState& state, const domain::LocalDateTime& now, domain::Instant now_ms,
                      const domain::follow_up::ToLocal& to_local);

// The worker's body: shows each reminder in order; a failure is reported and the rest go on.
void notify_reminders_in_background(std::vector<domain::reminders::Reminder> due,
                                    std::shared_ptr<integrations::Notifier> notifier);

}  // namespace quillmark::app
