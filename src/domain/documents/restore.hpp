#pragma once
// Restoring a checked backup: what it would change, how to say so, and the planner to write.

#include <cstddef>
#include <string>
#include <vector>

#include "domain/core/planner_contents.hpp"
#include "domain/documents/backup_file.hpp"

namespace quillmark::domain {

struct RestoreCounts {
  std::size_t added = 0;
  std::size_t unchanged = 0;
  std::size_t changed = 0;
  std::size_t only_here = 0;
  friend bool operator==(const RestoreCounts&, const RestoreCounts&) = default;
};

struct RestorePlan {
  RestoreCounts classes;
  RestoreCounts tasks;
  RestoreCounts grades;
  RestoreCounts notes;
  RestoreCounts task_plans;
  RestoreCounts study_sessions;
  std::size_t total = 0;
  // Classes the file holds as deleted that stay live, as live records stand in them once it is
  // in (a merge keeps those written here since; a note or a grade brings its class back).
  std::size_t classes_kept = 0;
  bool replace = false;
  bool has_profile = false;
};

RestorePlan plan_restore(const ValidatedBackup& backup, const std::vector<ClassItem>& classes,
                         const std::vector<TaskItem>& tasks, const Json& kept, bool replace);
// The dialog's lines; never empty.
std::vector<std::string> describe_plan(const RestorePlan& plan);
PlannerContents apply_restore(const ValidatedBackup& backup, const Profile& profile,
                              const Json& kept, bool replace);

}  // namespace quillmark::domain
