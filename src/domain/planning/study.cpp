/*
 * Adds up the minutes of the sessions that pass every filter set in the query.
 */
#include "domain/planning/study.hpp"

#include <limits>

namespace quillmark::domain::study {

std::uint32_t study_minutes(std::span<const StudySession> sessions, const MinutesQuery& query) {
  std::uint64_t sum = 0;
  for (const auto& s : sessions) {
    if (query.task_id && s.task_id != query.task_id) continue;
    if (query.class_id && s.class_id != query.class_id) continue;
    if (query.since && *query.since != 0 && s.completed_at < *query.since) continue;
    sum += s.minutes;
  }
  // Summed in 64 bits and capped at 4294967295, so a huge total does not wrap round to a small
  // one.
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace quillmark::domain::study
