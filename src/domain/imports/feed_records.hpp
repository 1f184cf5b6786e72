#pragma once
// Records a calendar feed writes: the identity that pairs a feed copy with a planner record, the
// visible field changes between them, the fingerprint of the fields the feed owns, and applying
// an accepted update without touching what the user owns.

#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::imports {

struct FieldChange {
  std::string before;
  std::string after;
  std::string_view field;
  std::string_view label;
  friend bool operator==(const FieldChange&, const FieldChange&) = default;
};

// The planned change of one planner record; only `item` is read when it is applied.
template <class T>
struct RecordUpdate {
  T item;
  std::string id;
  std::string feed_id;
  std::string uid;
  friend bool operator==(const RecordUpdate&, const RecordUpdate&) = default;
};
using TaskUpdate = RecordUpdate<TaskItem>;
using ClassUpdate = RecordUpdate<ClassItem>;

// "title|2026-03-05": trimmed, lower-cased title and the due date.
std::string identity(const TaskItem& task);
// "name|0,2,4|540": trimmed, lower-cased name, sorted days and the start minute.
std::string identity(const ClassItem& item);
// From the planner's copy to the feed's copy: title, due, kind.
std::vector<FieldChange> changes(const TaskItem& planner, const TaskItem& feed);
// From the planner's copy to the feed's copy: name, days, time, room.
std::vector<FieldChange> changes(const ClassItem& planner, const ClassItem& feed);

std::string task_fingerprint(const TaskItem& task);
std::string class_fingerprint(const ClassItem& item);
inline std::string fingerprint(const TaskItem& task) { return task_fingerprint(task); }
inline std::string fingerprint(const ClassItem& item) { return class_fingerprint(item); }

TaskItem apply_task_update(const TaskItem& planner, const TaskUpdate& update);
ClassItem apply_class_update(const ClassItem& planner, const ClassUpdate& update);

}  // namespace quillmark::domain::imports
