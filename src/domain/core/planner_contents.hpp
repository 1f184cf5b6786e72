#pragma once
// A whole planner as a restore, a pull or an adoption writes it in one go.

#include <optional>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

struct PlannerContents {
  std::vector<ClassItem> classes;  // live and soft-deleted
  std::vector<TaskItem> tasks;     // live and soft-deleted
  std::optional<Profile> profile;  // absent: the stored profile stays
  // Collection key to document, in the shape of the kept map: "grades", "notes" and
  // "studySessions" go to their tables, every other key is kept whole.
  Json kept = Json::object();
};

}  // namespace quillmark::domain
