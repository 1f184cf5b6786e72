#pragma once
// The planning values kept on the device beside the planner: work-day plans, planned study
// blocks and the examples the duration estimate learns from. A value that cannot be read counts
// as none.

#include <string_view>
#include <vector>

#include "app/state/app_state.hpp"
#include "app/features/tasks/planning_examples.hpp"
#include "domain/planning/study_blocks.hpp"
#include "domain/planning/task_plans.hpp"
#include "domain/planning/training_examples.hpp"

namespace quillmark::app {

inline constexpr const char* kTaskPlansKey = "taskPlans";
using domain::study_scheduler::kStudyBlocksKey;

// The kept value under `key`; null when absent or unreadable.
domain::Json kept_or_null(const AppState& state, std::string_view key);

std::vector<domain::planning::TaskPlan> load_task_plans(const AppState& state);
std::vector<domain::study_scheduler::StudyBlockPlan> load_study_blocks(const AppState& state);
std::vector<domain::planning::TrainingExample> load_training_examples(const AppState& state);

// The kept list under `key` that a write changes: null when nothing is kept; a failure where
// the stored value does not read or is no list, which a write must then leave as it is.
storage::Result<domain::Json> stored_list(AppState& state, std::string_view key);

// Replaces the planned blocks. Stored elements this program cannot read (written by another
// device) are kept. A failed write is reported on standard error and answers false.
bool save_study_blocks(AppState& state,
                       const std::vector<domain::study_scheduler::StudyBlockPlan>& blocks);

}  // namespace quillmark::app
