#include "domain/imports/feed_reconcile.hpp"

namespace quillmark::domain::imports {

namespace {

const std::string* string_member(const Json& extra, std::string_view key) {
  if (!extra.is_object()) return nullptr;
  const auto it = extra.find(key);
  if (it == extra.end() || !it->is_string()) return nullptr;
  return &it->get_ref<const std::string&>();
}

const std::string& label_of(const TaskItem& t) { return t.title; }
const std::string& label_of(const ClassItem& c) { return c.name; }

template <class T>
bool linked(const T& record, std::string_view feed_id) {
  const std::string* feed = string_member(record.extra, kSourceFeed);
  return feed && *feed == feed_id;
}

template <class T>
std::string non_empty_uid(const T& record) {
  const std::string* uid = string_member(record.extra, kSourceUid);
  return uid ? *uid : std::string();
}

template <class T>
void stamp(T& record, std::string_view feed_id, std::string_view uid) {
  if (!record.extra.is_object()) record.extra = Json::object();
  record.extra[std::string(kSourceFeed)] = std::string(feed_id);
  if (uid.empty()) {
    record.extra.erase(std::string(kSourceUid));
  } else {
    record.extra[std::string(kSourceUid)] = std::string(uid);
  }
  record.extra[std::string(kSourceHash)] = fingerprint(record);
}

template <class T>
void plan_kind(const std::vector<FeedEntry<T>>& entries, const std::string& feed_id,
               const AcceptedKeys& accepted, std::vector<T>& added,
               std::vector<RecordUpdate<T>>& updates, std::vector<std::string>& removed) {
  for (const FeedEntry<T>& entry : entries) {
    if (!accepted.contains(entry_key(entry))) continue;
    switch (entry.status) {
      case EntryStatus::add:
        if (entry.item) {
          T copy = *entry.item;
          stamp(copy, feed_id, entry.uid);
          added.push_back(std::move(copy));
        }
        break;
      case EntryStatus::adopt:
      case EntryStatus::update:
      case EntryStatus::conflict:
        if (entry.item && entry.existing) {
          T copy = *entry.item;
          stamp(copy, feed_id, entry.uid);
          updates.push_back(RecordUpdate<T>{std::move(copy), *entry.existing, feed_id, entry.uid});
        }
        break;
      case EntryStatus::withdrawn:
      case EntryStatus::missing:
        if (entry.existing) removed.push_back(*entry.existing);
        break;
      case EntryStatus::unchanged: break;
    }
  }
}

}  // namespace

std::string_view text(EntryStatus status) {
  static constexpr std::string_view kTexts[] = {"add",       "adopt",     "update", "conflict",
                                                "unchanged", "withdrawn", "missing"};
  return kTexts[static_cast<std::size_t>(status)];
}

template <class T>
std::vector<FeedEntry<T>> reconcile_kind(std::string_view feed_id, const std::vector<T>& feed,
                                         const std::vector<T>& planner,
                                         const std::set<std::string, std::less<>>& cancelled) {
  std::vector<const T*> linked_records;
  std::map<std::string, const T*, std::less<>> by_uid;
  std::map<std::string, const T*, std::less<>> by_identity;
  for (const T& record : planner) {
    const bool is_linked = linked(record, feed_id);
    const std::string* uid = string_member(record.extra, kSourceUid);
    if (is_linked) {
      linked_records.push_back(&record);
      if (uid) by_uid[*uid] = &record;
    }
    const bool unlinked = string_member(record.extra, kSourceFeed) == nullptr;
    if (unlinked || (is_linked && !uid)) by_identity.try_emplace(identity(record), &record);
  }

  std::vector<FeedEntry<T>> entries;
  std::set<std::string, std::less<>> seen_uids;
  std::set<std::string, std::less<>> claimed;
  for (const T& copy : feed) {
    const std::string uid = non_empty_uid(copy);
    const T* match = nullptr;
    bool by_identity_match = false;
    if (!uid.empty()) {
      seen_uids.insert(uid);
      if (const auto it = by_uid.find(uid); it != by_uid.end()) match = it->second;
    }
    if (!match) {
      if (const auto it = by_identity.find(identity(copy)); it != by_identity.end()) {
        match = it->second;
        by_identity_match = true;
      }
    }
    FeedEntry<T> entry;
    entry.uid = uid;
    entry.label = label_of(copy);
    if (!match) {
      entry.item = copy;
      entry.status = EntryStatus::add;
      entry.accept = true;
      entries.push_back(std::move(entry));
      continue;
    }
    claimed.insert(match->id);
    entry.existing = match->id;
    if (match->deleted_at) {
      entry.status = EntryStatus::unchanged;
      entries.push_back(std::move(entry));
      continue;
    }
    entry.changes = changes(*match, copy);
    if (entry.changes.empty()) {
      entry.status = by_identity_match ? EntryStatus::adopt : EntryStatus::unchanged;
      if (by_identity_match) entry.item = copy;
    } else {
      const std::string* hash = string_member(match->extra, kSourceHash);
      entry.status =
          (hash && *hash == fingerprint(*match)) ? EntryStatus::update : EntryStatus::conflict;
      entry.item = copy;
    }
    entry.accept = entry.status == EntryStatus::adopt || entry.status == EntryStatus::update;
    entries.push_back(std::move(entry));
  }

  for (const T* record : linked_records) {
    const std::string uid = non_empty_uid(*record);
    if (claimed.contains(record->id) || record->deleted_at ||
        (!uid.empty() && seen_uids.contains(uid))) {
      continue;
    }
    FeedEntry<T> entry;
    entry.status =
        (!uid.empty() && cancelled.contains(uid)) ? EntryStatus::withdrawn : EntryStatus::missing;
    entry.uid = uid;
    entry.label = label_of(*record);
    entry.existing = record->id;
    entries.push_back(std::move(entry));
  }
  return entries;
}

template std::vector<FeedEntry<TaskItem>> reconcile_kind(std::string_view,
                                                         const std::vector<TaskItem>&,
                                                         const std::vector<TaskItem>&,
                                                         const std::set<std::string, std::less<>>&);
template std::vector<FeedEntry<ClassItem>> reconcile_kind(
    std::string_view, const std::vector<ClassItem>&, const std::vector<ClassItem>&,
    const std::set<std::string, std::less<>>&);

FeedReconciliation reconcile_feed(std::string_view feed_id, const ImportResult& result,
                                  const std::vector<ClassItem>& classes,
                                  const std::vector<TaskItem>& tasks) {
  const std::set<std::string, std::less<>> cancelled(result.cancelled.begin(),
                                                     result.cancelled.end());
  FeedReconciliation out;
  out.feed_id = std::string(feed_id);
  out.classes = reconcile_kind(feed_id, result.classes, classes, cancelled);
  out.tasks = reconcile_kind(feed_id, result.tasks, tasks, cancelled);
  for (EntryStatus s : kEntryStatuses) out.counts[s] = 0;
  for (const auto& e : out.classes) ++out.counts[e.status];
  for (const auto& e : out.tasks) ++out.counts[e.status];
  return out;
}

AcceptedKeys default_accepts(const FeedReconciliation& reconciliation) {
  AcceptedKeys keys;
  for (const auto& e : reconciliation.classes) {
    if (e.accept) keys.insert(entry_key(e));
  }
  for (const auto& e : reconciliation.tasks) {
    if (e.accept) keys.insert(entry_key(e));
  }
  return keys;
}

FeedWrites plan_writes(const FeedReconciliation& reconciliation, const AcceptedKeys& accepted) {
  FeedWrites writes;
  if (accepted.empty()) return writes;
  plan_kind(reconciliation.classes, reconciliation.feed_id, accepted, writes.new_classes,
            writes.class_updates, writes.removed_classes);
  plan_kind(reconciliation.tasks, reconciliation.feed_id, accepted, writes.new_tasks,
            writes.task_updates, writes.removed_tasks);
  return writes;
}

TaskItem stamp_task_source(TaskItem task, std::string_view feed_id, std::string_view uid) {
  stamp(task, feed_id, uid);
  return task;
}

ClassItem stamp_class_source(ClassItem item, std::string_view feed_id, std::string_view uid) {
  stamp(item, feed_id, uid);
  return item;
}

}  // namespace quillmark::domain::imports
