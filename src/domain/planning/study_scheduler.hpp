#pragma once
// Suggesting study blocks for a task before it is due: in the daily study window, around class
// meetings and other planned blocks, with buffers, at most a few blocks a day.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/planning/study_blocks.hpp"

namespace quillmark::domain::study_scheduler {

// Epoch milliseconds, end excluded; end <= start is empty.
struct Span {
  std::int64_t start = 0;
  std::int64_t end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// The caller's time zone.
struct LocalClock {
  std::function<Date(std::int64_t)> date_of;
  std::function<std::int64_t(Date, std::int64_t minute_of_day)> epoch_ms_of;
};

struct ScheduleRequest {
  std::string task_id;
  std::vector<Span> windows;
  std::vector<Span> busy;
  std::vector<StudyBlockPlan> existing;
  std::int64_t minutes = 0;
  std::int64_t now = 0;
  std::int64_t deadline = 0;
  std::int64_t max_block_minutes = 40;
  std::int64_t min_block_minutes = 15;
  std::int64_t buffer_minutes = 10;
  std::int64_t max_blocks_per_day = 3;
  std::int64_t day_start_minute = 540;
  std::int64_t day_end_minute = 1260;
  bool allow_short_last = false;
};

struct StudyPlanSuggestion {
  std::vector<StudyBlockPlan> blocks;
  std::int64_t planned_minutes = 0;
  std::int64_t unplanned_minutes = 0;
};

// The time a planned block holds: PENDING and COMPLETED blocks of positive length, saturated at
// the end of the range; none for any other.
std::optional<Span> occupied_span(const StudyBlockPlan& block);

StudyPlanSuggestion schedule(const ScheduleRequest& request, const LocalClock& clock);

// `existing` holds time only where its task is one of `tasks` and not deleted.
StudyPlanSuggestion suggest_plan(const TaskItem& task, std::int64_t minutes,
                                 std::span<const ClassItem> classes,
                                 std::span<const TaskItem> tasks,
                                 std::span<const StudyBlockPlan> existing, Date today,
                                 std::int64_t now, const LocalClock& clock);

}  // namespace quillmark::domain::study_scheduler
