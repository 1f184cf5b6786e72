/*
 * Makes one tick's decision without touching storage: it joins the stored keys with this run's,
 * collects what is due against them, and prunes the joined set for the next tick.
 */
#include "domain/planning/reminder_tick.hpp"

namespace quillmark::domain::reminders {

TickDecision decide_tick(std::span<const ClassItem> classes, std::span<const TaskItem> tasks,
                         std::span<const GradeItem> grades, const Profile& profile,
                         const LocalDateTime& now, Instant now_ms, const StoredFiredKeys& stored,
                         const follow_up::ToLocal& to_local) {
  TickDecision decision;
  const FiredKeys stored_keys =
      !stored.read_failed && stored.text ? parse_fired_keys(*stored.text) : FiredKeys{};
  FiredKeys remembered = stored_keys;
  remembered.insert(stored.this_run.begin(), stored.this_run.end());

  decision.show = due_now(classes, tasks, profile, now, now_ms, remembered);
  auto follow_ups = follow_up::due(tasks, grades, profile, now, remembered, to_local);
  decision.show.insert(decision.show.end(), std::make_move_iterator(follow_ups.begin()),
                       std::make_move_iterator(follow_ups.end()));

  TaskIds live;
  for (const auto& task : tasks) {
    if (!task.deleted_at) live.insert(task.id);
  }
  for (const auto& key : remembered) {
    if (keep_fired_key(key, now.date, live)) decision.next.insert(key);
  }
  // Added after the pruning, so a key shown now is remembered without passing keep_fired_key.
  for (const auto& r : decision.show) decision.next.insert(r.key);
  // Compared with what is stored, not with `remembered`, so keys known only to this run, as after
  // a failed read, get written once reading works again.
  if (!stored.read_failed && decision.next != stored_keys) {
    decision.write = fired_keys_json(decision.next);
  }
  return decision;
}

}  // namespace quillmark::domain::reminders
