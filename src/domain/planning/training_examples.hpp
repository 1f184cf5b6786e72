#pragma once
// The device's memory of the student's pace: for each completed task, what it looked like and
// how many focused minutes it took. Kept under "planningTrainingExamples".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::planning {

struct TaskFeatures {
  std::int64_t subtask_count = 0;
  std::int64_t title_word_count = 0;
  std::int64_t days_available = 0;
  std::int64_t baseline_minutes = 0;
  TaskKind kind = TaskKind::Assignment;
  std::int64_t feature_schema_version = 1;
  friend bool operator==(const TaskFeatures&, const TaskFeatures&) = default;
};

struct TrainingExample {
  std::string assignment_id;
  std::optional<std::string> course_id;
  TaskFeatures features;
  std::int64_t actual_focused_minutes = 0;
  std::int64_t completed_at_epoch_millis = 0;
  friend bool operator==(const TrainingExample&, const TrainingExample&) = default;
};

// The examples that read, in stored order; anything but an array reads as none.
std::vector<TrainingExample> read_training_examples(const Json* stored);
Json training_example_json(const TrainingExample& example);
// The stored array with the example added at its end, every stored element kept as it was;
// a new array when nothing usable was stored. A caller whose read failed must not store this.
Json append_training_example(const Json* stored, const TrainingExample& example);

}  // namespace quillmark::domain::planning
