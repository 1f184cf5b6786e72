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

}  // namespace quillmark::domain
