#pragma once
// Recently Deleted: the soft-deleted classes, tasks, grades and notes, newest deletion first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

enum class TrashKind : std::uint8_t { Class = 0, Task = 1, Note = 2, Grade = 3 };

// "Class", "Task", "Note", "Grade".
std::string_view label(TrashKind kind);

struct TrashEntry {
  std::string id;
  std::string title;
  std::optional<std::string> detail;  // the class's term, or the owning class's name
  Instant deleted_at = 0;
  bool class_deleted = false;  // deleted with its class (the class's stamp), still deleted
  TrashKind kind = TrashKind::Task;
  // A grade deleted apart from its class, which is deleted too: the class's stamp, as the
  // class's purge takes every grade of it.
  std::optional<Instant> class_deleted_at;
  friend bool operator==(const TrashEntry&, const TrashEntry&) = default;
};

// One entry per deleted class, task and grade, sorted by stamp, most recent first; entries with
// one stamp keep classes, then tasks, then grades, each in input order.
std::vector<TrashEntry> build_trash(const std::vector<ClassItem>& classes,
                                    const std::vector<TaskItem>& tasks,
                                    const std::vector<GradeItem>& grades);
// The same with the deleted notes among them by their stamps, after the grades of one stamp
// (those deleted with their class). A note is titled as the notes list titles it and has no
// detail.
std::vector<TrashEntry> build_trash(const std::vector<ClassItem>& classes,
                                    const std::vector<TaskItem>& tasks,
                                    const std::vector<Note>& notes,
                                    const std::vector<GradeItem>& grades);

// The tasks, notes and grades of the class `class_id` deleted with it (at its stamp
// `class_deleted_at`) and deleted still.
struct DeletedWith {
  std::size_t tasks = 0;
  std::size_t notes = 0;
  std::size_t grades = 0;
};
DeletedWith deleted_with_class(const std::vector<TaskItem>& tasks, const std::vector<Note>& notes,
                               const std::vector<GradeItem>& grades, std::string_view class_id,
                               Instant class_deleted_at);

}  // namespace quillmark::domain
