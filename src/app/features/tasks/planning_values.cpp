#include "app/features/tasks/planning_values.hpp"

#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "domain/core/strict_json.hpp"

namespace quillmark::app {

domain::Json kept_or_null(const AppState& state, std::string_view key) {
  // A read changes nothing the state holds; the store's reader is not marked const only
  // because it prepares a statement on the connection.
  auto value = const_cast<storage::Database&>(state.store).kept().value(key);
  if (!value) return nullptr;
  return std::move(*value);
}

std::vector<domain::planning::TaskPlan> load_task_plans(const AppState& state) {
  return domain::planning::normalize_task_plans(kept_or_null(state, kTaskPlansKey));
}

std::vector<domain::study_scheduler::StudyBlockPlan> load_study_blocks(const AppState& state) {
  return domain::study_scheduler::blocks_from(kept_or_null(state, kStudyBlocksKey));
}

std::vector<domain::planning::TrainingExample> load_training_examples(const AppState& state) {
  const domain::Json stored = kept_or_null(state, kTrainingExamplesKey);
  return domain::planning::read_training_examples(&stored);
}

storage::Result<domain::Json> stored_list(AppState& state, std::string_view key) {
  auto stored = state.store.kept().value(key);
  if (stored && !stored->is_null() && !stored->is_array()) {
    return std::unexpected(
        storage::StorageError::json(domain::strict::invalid_type(*stored, "a sequence")));
  }
  return stored;
}

bool save_study_blocks(AppState& state,
                       const std::vector<domain::study_scheduler::StudyBlockPlan>& blocks) {
  auto previous = stored_list(state, kStudyBlocksKey);
  // Without the stored list its unreadable elements cannot be kept: rather than drop another
  // device's blocks, write nothing.
  if (!previous) {
    report_storage_error(previous.error());
    return false;
  }
  const domain::Json value = domain::study_scheduler::blocks_json(blocks, *previous);
  if (auto saved = state.store.kept().save(kStudyBlocksKey, value, now_ms()); !saved) {
    report_storage_error(saved.error());
    return false;
  }
  return true;
}

}  // namespace quillmark::app
