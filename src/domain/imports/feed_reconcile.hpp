#pragma once
// Matching what a calendar feed holds against the planner: one entry per feed record (new,
// adoptable, changed, in conflict or unchanged) and one per record an earlier refresh of the
// same feed wrote that the feed no longer holds. Then the write plan of the ticked entries.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/imports/feed_records.hpp"
#include "domain/imports/import_result.hpp"

namespace quillmark::domain::imports {

enum class EntryStatus : std::uint8_t {
  add = 0,
  adopt = 1,
  update = 2,
  conflict = 3,
  unchanged = 4,
  withdrawn = 5,
  missing = 6
};
inline constexpr EntryStatus kEntryStatuses[] = {
    EntryStatus::add,       EntryStatus::adopt,     EntryStatus::update, EntryStatus::conflict,
    EntryStatus::unchanged, EntryStatus::withdrawn, EntryStatus::missing};
std::string_view text(EntryStatus status);

template <class T>
struct FeedEntry {
  std::optional<T> item;
  std::string uid;
  std::string label;
  std::vector<FieldChange> changes;
  std::optional<std::string> existing;
  bool accept = false;
  EntryStatus status = EntryStatus::add;
  friend bool operator==(const FeedEntry&, const FeedEntry&) = default;
};

struct FeedReconciliation {
  std::string feed_id;
  std::vector<FeedEntry<ClassItem>> classes;
  std::vector<FeedEntry<TaskItem>> tasks;
  std::map<EntryStatus, std::uint64_t> counts;
  friend bool operator==(const FeedReconciliation&, const FeedReconciliation&) = default;
};

using AcceptedKeys = std::set<std::string>;

// "status:uid:existing:label", unescaped; entries with equal parts share a key.
template <class T>
std::string entry_key(const FeedEntry<T>& entry) {
  return std::string(text(entry.status)) + ":" + entry.uid + ":" + entry.existing.value_or("") +
         ":" + entry.label;
}

template <class T>
std::vector<FeedEntry<T>> reconcile_kind(std::string_view feed_id, const std::vector<T>& feed,
                                         const std::vector<T>& planner,
                                         const std::set<std::string, std::less<>>& cancelled);

// Planner lists include soft-deleted records, in the planner's order.
FeedReconciliation reconcile_feed(std::string_view feed_id, const ImportResult& result,
                                  const std::vector<ClassItem>& classes,
                                  const std::vector<TaskItem>& tasks);
AcceptedKeys default_accepts(const FeedReconciliation& reconciliation);

struct FeedWrites {
  std::vector<ClassItem> new_classes;
  std::vector<TaskItem> new_tasks;
  std::vector<ClassUpdate> class_updates;
  std::vector<TaskUpdate> task_updates;
  std::vector<std::string> removed_classes;
  std::vector<std::string> removed_tasks;
  friend bool operator==(const FeedWrites&, const FeedWrites&) = default;
};

// Only entries whose keys are accepted reach the plan.
FeedWrites plan_writes(const FeedReconciliation& reconciliation, const AcceptedKeys& accepted);
// The record with "sourceFeed", "sourceUid" (removed when the uid is empty) and "sourceHash".
TaskItem stamp_task_source(TaskItem task, std::string_view feed_id, std::string_view uid);
ClassItem stamp_class_source(ClassItem item, std::string_view feed_id, std::string_view uid);

}  // namespace quillmark::domain::imports
