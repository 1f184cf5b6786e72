#include "domain/documents/restore.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "domain/documents/profile_document.hpp"
#include "domain/documents/record_documents.hpp"

namespace quillmark::domain {

namespace {

std::string key_of(const Json& item, std::string_view member) {
  if (!item.is_object()) return {};
  const auto it = item.find(member);
  return (it != item.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

std::string identifier(const Json& item) { return key_of(item, "id"); }

// Counts file items against device items; `id` names an item and `equal` compares one pair. A
// file item is matched with the first device item of its id.
template <typename T, typename Id, typename Equal>
RestoreCounts count(const std::vector<T>& file, const std::vector<T>& device, Id id, Equal equal) {
  std::map<std::string, const T*> device_by_id;
  for (const T& d : device) device_by_id.emplace(id(d), &d);
  RestoreCounts counts;
  std::set<std::string> file_ids;
  for (const T& f : file) {
    std::string f_id = id(f);
    const auto match = device_by_id.find(f_id);
    if (match == device_by_id.end()) {
      ++counts.added;
    } else if (equal(*match->second, f)) {
      ++counts.unchanged;
    } else {
      ++counts.changed;
    }
    file_ids.insert(std::move(f_id));
  }
  for (const T& d : device) {
    if (!file_ids.contains(id(d))) ++counts.only_here;
  }
  return counts;
}

// Records are compared as the file carries them, as the write of a restore compares them with
// what is stored: a document lacks the device's own bookkeeping, so two records equal as
// written may differ as read.
template <typename Record, typename Document>
RestoreCounts count_records(const std::vector<Record>& file, const std::vector<Record>& device,
                            Document as_written) {
  return count(
      file, device, [](const Record& r) { return r.id; },
      [&](const Record& a, const Record& b) { return as_written(a) == as_written(b); });
}

RestoreCounts count_kept(const Json& file_kept, const Json& device_kept, std::string_view key) {
  return count(kept_array(file_kept, key), kept_array(device_kept, key), identifier,
               [](const Json& a, const Json& b) { return a == b; });
}

void describe_row(std::vector<std::string>& lines, const RestoreCounts& c, bool replace,
                  const char* singular, const char* plural) {
  std::string pieces;
  const auto add = [&](std::size_t n, const char* what) {
    if (n == 0) return;
    if (!pieces.empty()) pieces += ", ";
    pieces += std::to_string(n) + " " + what;
  };
  add(c.added, "new");
  add(c.changed, "updated");
  add(c.unchanged, "already here");
  if (replace) add(c.only_here, "removed");
  if (pieces.empty()) return;
  const bool one = c.added + c.changed + c.unchanged == 1;
  lines.push_back(std::string(one ? singular : plural) + ": " + pieces);
}

bool live_item(const Json& item) {
  if (!item.is_object()) return false;
  const auto it = item.find("deletedAt");
  return it == item.end() || it->is_null();
}

// The items of a collection once the file is in: a file item in place of the kept one of its
// id, the kept ones the file lacks too in a merge.
std::vector<Json> merged_items(const Json& file_kept, const Json& device_kept, std::string_view key,
                               bool replace) {
  std::vector<Json> items = kept_array(file_kept, key);
  if (replace) return items;
  std::set<std::string> in_file;
  for (const Json& item : items) in_file.insert(identifier(item));
  for (Json& item : kept_array(device_kept, key)) {
    if (!in_file.contains(identifier(item))) items.push_back(std::move(item));
  }
  return items;
}

// How many classes the file holds as deleted come out live, as the write of a restore leaves
// them: under a live note or grade, or, in a merge, a class live here under any live record.
std::size_t count_classes_kept(const ValidatedBackup& backup, const std::vector<ClassItem>& classes,
                               const std::vector<TaskItem>& tasks, const Json& kept, bool replace) {
  std::set<std::string> held;  // by a live note or grade
  for (std::string_view key : {"notes", "grades"}) {
    for (const Json& item : merged_items(backup.kept, kept, key, replace)) {
      if (live_item(item)) held.insert(key_of(item, "classId"));
    }
  }
  std::set<std::string> holding_tasks;
  if (!replace) {
    std::set<std::string> in_file;
    for (const TaskItem& t : backup.tasks) {
      in_file.insert(t.id);
      if (!t.deleted_at) holding_tasks.insert(t.class_id);
    }
    for (const TaskItem& t : tasks) {
      if (!t.deleted_at && !in_file.contains(t.id)) holding_tasks.insert(t.class_id);
    }
  }
  std::size_t n = 0;
  for (const ClassItem& c : backup.classes) {
    if (!c.deleted_at) continue;
    const auto here = std::ranges::find(classes, c.id, &ClassItem::id);
    const bool live_here = !replace && here != classes.end() && !here->deleted_at;
    if (held.contains(c.id) || (live_here && holding_tasks.contains(c.id))) ++n;
  }
  return n;
}

}  // namespace

RestorePlan plan_restore(const ValidatedBackup& backup, const std::vector<ClassItem>& classes,
                         const std::vector<TaskItem>& tasks, const Json& kept, bool replace) {
  RestorePlan plan;
  plan.replace = replace;
  plan.classes = count_records(backup.classes, classes, class_to_json);
  plan.tasks = count_records(backup.tasks, tasks, task_to_json);
  plan.grades = count_kept(backup.kept, kept, "grades");
  plan.notes = count_kept(backup.kept, kept, "notes");
  plan.task_plans = count_kept(backup.kept, kept, "taskPlans");
  plan.study_sessions = count_kept(backup.kept, kept, "studySessions");
  for (const RestoreCounts* c : {&plan.classes, &plan.tasks, &plan.grades, &plan.notes,
                                 &plan.task_plans, &plan.study_sessions}) {
    plan.total += c->added + c->changed + (replace ? c->only_here : 0);
  }
  plan.classes_kept = count_classes_kept(backup, classes, tasks, kept, replace);
  plan.has_profile = backup.profile.is_object() && !backup.profile.empty();
  return plan;
}

std::vector<std::string> describe_plan(const RestorePlan& plan) {
  std::vector<std::string> lines;
  describe_row(lines, plan.classes, plan.replace, "class", "classes");
  if (plan.classes_kept == 1) {
    lines.push_back("1 class deleted in the file stays, as it holds records that stay");
  } else if (plan.classes_kept > 1) {
    lines.push_back(std::to_string(plan.classes_kept) +
                    " classes deleted in the file stay, as they hold records that stay");
  }
  describe_row(lines, plan.tasks, plan.replace, "assignment", "assignments");
  describe_row(lines, plan.grades, plan.replace, "grade", "grades");
  describe_row(lines, plan.notes, plan.replace, "note", "notes");
  describe_row(lines, plan.task_plans, plan.replace, "planned task", "planned tasks");
  describe_row(lines, plan.study_sessions, plan.replace, "focus session", "focus sessions");
  if (lines.empty()) lines.push_back("Nothing in this file differs from what's here.");
  return lines;
}

PlannerContents apply_restore(const ValidatedBackup& backup, const Profile& profile,
                              const Json& kept, bool replace) {
  Json next = (replace || !kept.is_object()) ? Json::object() : kept;
  for (std::string_view key : kBackupCollections) {
    std::vector<Json> items = kept_array(backup.kept, key);
    if (!replace) {
      // A file item takes the place of the first kept item with its id, or joins at the end.
      std::vector<Json> merged = kept_array(kept, key);
      std::map<std::string, std::size_t> index_of;
      for (std::size_t i = 0; i < merged.size(); ++i) index_of.emplace(identifier(merged[i]), i);
      for (Json& file_item : items) {
        const auto [at, added] = index_of.emplace(identifier(file_item), merged.size());
        if (added) {
          merged.push_back(std::move(file_item));
        } else {
          merged[at->second] = std::move(file_item);
        }
      }
      items = std::move(merged);
    }
    next[std::string(key)] = Json(std::move(items));
  }
  for (const auto& [name, member] : kKeyedCollections) {
    std::set<std::string> seen;
    Json items = Json::array();
    const auto take = [&](const std::vector<Json>& from) {
      for (const Json& item : from) {
        if (seen.insert(key_of(item, member)).second) items.push_back(item);
      }
    };
    if (!replace) take(kept_array(kept, name));
    take(kept_array(backup.kept, name));
    if (!items.empty()) next[std::string(name)] = std::move(items);
  }
  for (std::string_view key : kGameProgressKeys) {
    const auto it = backup.kept.find(key);
    if (it != backup.kept.end()) next[std::string(key)] = *it;
  }
  PlannerContents contents;
  contents.classes = backup.classes;
  contents.tasks = backup.tasks;
  contents.profile = profile_with(profile, backup.profile);
  contents.kept = std::move(next);
  return contents;
}

}  // namespace quillmark::domain
