#pragma once
// The backup file: the whole planner as one JSON document, and the check that turns a chosen
// file into records a restore can trust.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

inline constexpr int kBackupSchemaVersion = 4;

// The kept collections a backup always carries: arrays of documents told apart by "id".
inline constexpr std::string_view kBackupCollections[] = {"grades", "notes", "taskPlans",
                                                          "studySessions"};
// The progress documents a backup carries whole when present.
inline constexpr std::string_view kGameProgressKeys[] = {"trophies", "xp", "pet", "boss"};
// Arrays a backup carries only when not empty, their documents told apart by `key_member`.
struct KeyedCollection {
  std::string_view name;
  std::string_view key_member;
};
inline constexpr KeyedCollection kKeyedCollections[] = {
    {"planningTrainingExamples", "assignmentId"}, {"plannedStudyBlocks", "id"}};

struct ValidatedBackup {
  std::string exported_at;
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  Json profile = Json::object();
  Json kept = Json::object();
  std::vector<std::string> warnings;
};

// The elements of an array value that are objects; empty when absent or not an array.
std::vector<Json> object_items(const Json* value);
// Copies of the elements of the array under `key`; empty when absent or not an array.
std::vector<Json> kept_array(const Json& object, std::string_view key);

Json build_backup(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks,
                  const Profile& profile, const Json& kept, std::string_view exported_at,
                  std::string_view app_version);
// Pretty-printed with two-space indentation, keys in byte order, and a final line feed.
std::string serialize_backup(const Json& document);
// "quillmark-backup-2026-03-05.json".
std::string backup_filename(Date date);
// The export instant: UTC RFC 3339 with milliseconds, "2026-03-05T14:07:09.123Z".
std::string export_instant_text(Instant ms);
// The file's records, or the one sentence that refuses it.
std::expected<ValidatedBackup, std::string> validate_backup(std::string_view text);

}  // namespace quillmark::domain
