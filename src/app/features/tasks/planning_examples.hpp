#pragma once
// The kept training examples of the duration planner ("planningTrainingExamples"), read with
// member names given twice refused, and the rule that a stored list is never replaced by one
// missing examples it could not read.

#include <optional>
#include <string_view>
#include <vector>

#include "domain/planning/training_examples.hpp"
#include "storage/database.hpp"

namespace quillmark::app {

inline constexpr std::string_view kTrainingExamplesKey = "planningTrainingExamples";

struct KeptExamples {
  std::vector<domain::planning::TrainingExample> examples;
  // What a new example may be appended to: the stored value when it read whole (null when
  // nothing is stored); none when the stored text could not be read whole, which must then be
  // left as it is.
  std::optional<domain::Json> appendable;
};

// Reads the stored list. An element that cannot be read (a member given twice included) is
// skipped; the others still count.
KeptExamples read_kept_examples(storage::Database& db);
// The readable examples alone; a read failure is written to standard error and gives none.
std::vector<domain::planning::TrainingExample> load_training_examples(storage::Database& db);

}  // namespace quillmark::app
