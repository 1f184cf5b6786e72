#include "app/reminders/reminder_tick.hpp"

#include <cstdio>

#include "app/core/clock.hpp"
#include "app/core/detached_worker.hpp"
#include "domain/planning/reminder_tick.hpp"

namespace quillmark::app {

void reminder_tick(AppState& state) {
  const auto now = local_now();
  const auto ms = now_ms();
  reminder_tick_at(state, now, ms, clock::from_ms_fn());
}

void reminder_tick_at(AppState& state, const domain::LocalDateTime& now, domain::Instant now_ms,
                      const domain::follow_up::ToLocal& to_local) {
  ReminderRunKeys& memory = state.reminder_keys[state.store.path()];
  const bool was_unread = memory.unread;
  domain::reminders::StoredFiredKeys stored;
  auto read = state.store.device_settings().get(kFiredRemindersKey);
  // An unreadable setting (a damaged or locked database) reads as empty: the reminders still
  // come, each once thanks to the keys kept here, and the stored value is left alone.
  if (!read) {
    stored.read_failed = true;
    if (!was_unread) {
      std::fprintf(stderr, "could not read reminders: %s\n", read.error().message().c_str());
    }
    memory.unread = true;
  } else {
    stored.text = std::move(*read);
  }
  if (stored.read_failed || was_unread) stored.this_run = memory.fired;
  const auto& planner = state.planner;
  auto decision = domain::reminders::decide_tick(planner.classes, planner.tasks, planner.grades,
                                                 planner.profile, now, now_ms, stored, to_local);
  if (decision.write) {
    // Recorded before anything is shown, so each occurrence is delivered at most once.
    auto saved = state.store.device_settings().save(kFiredRemindersKey, *decision.write);
    if (!saved) {
      std::fprintf(stderr, "could not record reminders: %s\n", saved.error().message().c_str());
      return;
    }
  }
  memory.fired = decision.next;
  memory.unread = stored.read_failed;
  if (decision.show.empty() || !state.adapters.notifier) return;
  start_detached_worker([due = std::move(decision.show), notifier = state.adapters.notifier] {
    notify_reminders_in_background(due, notifier);
  });
}

void notify_reminders_in_background(std::vector<domain::reminders::Reminder> due,
                                    std::shared_ptr<integrations::Notifier> notifier) {
  for (auto& reminder : due) {
    auto shown = notifier->notify({std::move(reminder.title), std::move(reminder.body)});
    if (!shown) std::fprintf(stderr, "could not show a reminder: %s\n", shown.error().c_str());
  }
}

}  // namespace quillmark::app
