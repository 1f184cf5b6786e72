#pragma once
// How long a task will take this student, from their own history, and what a finished task
// adds to that history.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"
#include "domain/planning/training_examples.hpp"

namespace quillmark::domain::personal_planning {

struct DurationEstimate {
  std::int64_t typical_minutes = 0;
  std::int64_t reserve_minutes = 0;
  std::int64_t planned_minutes = 0;
  std::int64_t remaining_minutes = 0;
  std::optional<std::int64_t> override_minutes;
  std::string explanation;
  friend bool operator==(const DurationEstimate&, const DurationEstimate&) = default;
};

using DateOf = std::function<Date(Instant)>;

// Minutes of the task's sessions completed at or before the cutoff; a repeated session id
// counts once.
std::int64_t focused_minutes(std::span<const StudySession> sessions, std::string_view task_id,
                             Instant cutoff);

DurationEstimate duration_estimate(const TaskItem& task, std::span<const TaskItem> tasks,
                                   std::span<const StudySession> sessions,
                                   std::span<const planning::TrainingExample> examples, Date today,
                                   Instant now);

// None without focused minutes, or when the task has an example already.
std::optional<planning::TrainingExample> completion_example(
    const TaskItem& task, std::span<const TaskItem> tasks, std::span<const StudySession> sessions,
    std::span<const planning::TrainingExample> examples, Date today, Instant now,
    const DateOf& date_of);

// Whole minutes from 10 to 480, written as a plain signed integer.
std::optional<std::int64_t> parse_planning_minutes(std::string_view text);

}  // namespace quillmark::domain::personal_planning
