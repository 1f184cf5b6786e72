#pragma once
// The kept training examples of the duration planner ("planningTrainingExamples"), read with
// member names given twice refused, and the rule that a stored list is never replaced by one
// missing examples it could not read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/planning/training_examples.hpp"
#include "storage/database.hpp"

namespace quillmark::app {

inline constexpr std::string_view kTrainingExamplesKey = "planningTrainingExamples";

struct KeptExamples {
  std::vector<domain::planning::TrainingExample> examples;
  // What a new example may be appended to: the stored list when it read whole (null when
  // nothing is stored); none when the stored text could not be read whole or is no list, which
  // must then be kept byte for byte.
  std::optional<domain::Json> appendable;
  // The stored text where it reads as an array only element by element (a member named twice):
  // a new example is written after its last element, every stored byte kept.
  std::optional<std::string> array_text;
};

// Reads the stored list. An element that cannot be read (a member given twice included) is
// skipped; the others still count.
KeptExamples read_kept_examples(storage::Database& db);
// `stored`, an array's text, with `example` written after its last element; none when the
// example cannot be written as text.
std::optional<std::string> text_with_example(std::string_view stored, const domain::Json& example);
// The readable examples alone; a read failure is written to standard error and gives none.
std::vector<domain::planning::TrainingExample> load_training_examples(storage::Database& db);

}  // namespace quillmark::app
