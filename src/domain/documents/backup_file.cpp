/*
 * Writes the planner out as one JSON document and checks such a document when it comes back.
 * build_backup joins typed records with the kept JSON, and serialize_backup makes the text.
 * validate_backup goes the other way: it settles the file's form, origin and version first, then
 * reads classes and tasks into typed records and filters the other collections as raw JSON. A
 * refusal returns one sentence and no records, while lesser problems become warnings beside the
 * result.
 */
#include "domain/documents/backup_file.hpp"

#include <limits>

#include "domain/classes/meetings.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/core/strict_json.hpp"
#include "domain/documents/profile_document.hpp"
#include "domain/documents/record_documents.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::domain {

namespace {

// An empty "id" counts as none, as does one that is not a text.
bool has_identifier(const Json& item) {
  const Json* id = strict::optional(item, "id");
  return id && id->is_string() && !id->get_ref<const std::string&>().empty();
}

// A missing or null version means 1, the oldest form. Anything accepted lies between 1 and
// kBackupSchemaVersion.
std::expected<std::int64_t, std::string> schema_version(const Json& top) {
  const Json* v = strict::optional(top, "schemaVersion");
  if (!v || v->is_null()) return 1;
  if (!v->is_number())
    return std::unexpected("That backup is too old for this version of QuillMark.");
  std::int64_t n;
  // Tested first because is_number_integer is also true for unsigned values.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    // Clamped so that a huge version is refused as newer. A plain cast would turn
    // 18446744073709551615 into -1 and call the file too old.
    n = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(u);
  } else if (v->is_number_integer()) {
    n = v->get<std::int64_t>();
  } else {
    n = saturating_i64(v->get<double>());
  }
  if (n <= 0) return std::unexpected("That backup is too old for this version of QuillMark.");
  if (n > kBackupSchemaVersion) {
    return std::unexpected(
        "That backup was made by a newer version of QuillMark. Update the app, then try again.");
  }
  return n;
}

// Runs valid_extras as well as read_meetings; class_from_json only calls read_meetings, so it does
// not replace this check.
bool meetings_acceptable(const Json& class_object) {
  const Json* extra = strict::optional(class_object, "additionalMeetings");
  if (!extra) return true;
  auto meetings = read_meetings(*extra);
  return meetings && valid_extras(*meetings);
}

// The object elements of an array value, in place: copying every record of a large file would
// cost as much as parsing it.
std::vector<const Json*> object_refs(const Json* value) {
  // The pointers lead into `value` and hold only while that document lives unchanged.
  std::vector<const Json*> items;
  if (!value || !value->is_array()) return items;
  items.reserve(value->size());
  for (const Json& e : *value) {
    if (e.is_object()) items.push_back(&e);
  }
  return items;
}

}  // namespace

std::vector<Json> object_items(const Json* value) {
  std::vector<Json> items;
  if (!value || !value->is_array()) return items;
  for (const Json& e : *value) {
    if (e.is_object()) items.push_back(e);
  }
  return items;
}

// Unlike object_items, this keeps elements that are not objects.
std::vector<Json> kept_array(const Json& object, std::string_view key) {
  const Json* v = strict::optional(object, key);
  if (!v || !v->is_array()) return {};
  return std::vector<Json>(v->begin(), v->end());
}

// The order of assignment does not shape the file, since the members of a Json object are sorted
// by key.
Json build_backup(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks,
                  const Profile& profile, const Json& kept, std::string_view exported_at,
                  std::string_view app_version) {
  Json data = Json::object();
  Json class_docs = Json::array();
  for (const ClassItem& c : classes) class_docs.push_back(class_to_json(c));
  Json task_docs = Json::array();
  for (const TaskItem& t : tasks) task_docs.push_back(task_to_json(t));
  data["classes"] = std::move(class_docs);
  data["tasks"] = std::move(task_docs);
  for (std::string_view key : kBackupCollections) {
    const Json* v = strict::optional(kept, key);
    // These keys are written even when nothing is kept, as an empty array.
    data[std::string(key)] = v ? *v : Json::array();
  }
  for (const auto& keyed : kKeyedCollections) {
    auto items = kept_array(kept, keyed.name);
    if (!items.empty()) data[std::string(keyed.name)] = Json(std::move(items));
  }
  data["profile"] = profile_to_json(profile);
  if (kept.is_object() && !kept.empty()) {
    for (std::string_view key : kGameProgressKeys) {
      if (const Json* v = strict::optional(kept, key)) data[std::string(key)] = *v;
    }
  }
  Json doc = Json::object();
  doc["app"] = "QuillMark";
  doc["schemaVersion"] = kBackupSchemaVersion;
  doc["exportedAt"] = std::string(exported_at);
  doc["appVersion"] = std::string(app_version);
  doc["data"] = std::move(data);
  return doc;
}

std::string serialize_backup(const Json& document) {
  // Text from the planner is valid UTF-8; replacing rather than throwing keeps a save from
  // failing on one stray byte.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string backup_filename(Date date) { return "quillmark-backup-" + day_text(date) + ".json"; }

std::string export_instant_text(Instant ms) {
  std::string seconds = iso_instant(ms);  // "…:SSZ"
  // The remainder of a negative instant is negative, so it is shifted into 0 to 999. For -1 this
  // gives 999, which fits the second iso_instant floors to: 1969-12-31T23:59:59.999Z.
  const auto millis = static_cast<int>(((ms % 1000) + 1000) % 1000);
  // Takes off the "Z" so that the fraction can go before it.
  seconds.pop_back();
  seconds += '.';
  seconds += static_cast<char>('0' + millis / 100);
  seconds += static_cast<char>('0' + millis / 10 % 10);
  seconds += static_cast<char>('0' + millis % 10);
  seconds += 'Z';
  return seconds;
}

std::expected<ValidatedBackup, std::string> validate_backup(std::string_view text) {
  // The limits are checked in one pass before parsing: a depth callback in the parser costs
  // time growing with the square of the file's size.
  if (!check_json_limits(text))
    return std::unexpected("That file isn't valid JSON, it may be damaged.");
  Json top;
  try {
    top = Json::parse(text.begin(), text.end());
  } catch (const Json::exception&) {
    return std::unexpected("That file isn't valid JSON, it may be damaged.");
  }
  if (!top.is_object()) return std::unexpected("That file doesn't look like a QuillMark backup.");
  const Json* app = strict::optional(top, "app");
  if (!app || !app->is_string() || app->get_ref<const std::string&>() != "QuillMark") {
    return std::unexpected("That file wasn't exported from QuillMark.");
  }
  auto version = schema_version(top);
  if (!version) return std::unexpected(version.error());

  const Json* data = strict::optional(top, "data");
  // A file without a "data" object is read as having its collections at the top level.
  const Json& planner = (data && data->is_object()) ? *data : top;

  ValidatedBackup out;
  if (*version == 1) {
    out.warnings.push_back(
        "This is an older backup. It doesn't contain lecture notes or progress, those were added "
        "to backups later.");
  }

  const auto classes = object_refs(strict::optional(planner, "classes"));
  // Covers classes without an identifier too, so bad meeting times refuse the file even in a class
  // that would be skipped below.
  for (const Json* c : classes) {
    if (!meetings_acceptable(*c)) return std::unexpected(std::string(kInvalidClassTimes));
  }
  const auto tasks = object_refs(strict::optional(planner, "tasks"));
  const auto grades = object_refs(strict::optional(planner, "grades"));
  const auto notes = object_refs(strict::optional(planner, "notes"));
  // Only these four lists decide whether there is something to restore, and their objects count
  // here even without an identifier.
  if (classes.empty() && tasks.empty() && grades.empty() && notes.empty()) {
    return std::unexpected("That backup is empty, there's nothing to restore.");
  }

  std::size_t without_id = 0;
  for (const auto* list : {&classes, &tasks, &grades}) {
    for (const Json* item : *list) without_id += has_identifier(*item) ? 0u : 1u;
  }
  if (without_id > 0) {
    out.warnings.push_back(std::to_string(without_id) + " item" + (without_id == 1 ? "" : "s") +
                           " in this file have no identifier and will be skipped.");
  }

  // A class that cannot be read refuses the whole file, whereas task_from_json has no failure and
  // puts defaults in place of unreadable members.
  for (const Json* c : classes) {
    if (!has_identifier(*c)) continue;
    auto item = class_from_json(*c);
    if (!item) return std::unexpected(item.error());
    out.classes.push_back(std::move(*item));
  }
  out.tasks.reserve(tasks.size());
  for (const Json* t : tasks) {
    if (has_identifier(*t)) out.tasks.push_back(task_from_json(*t));
  }

  // These stay raw JSON. Each key is set even when no element passes, so `kept` holds an array for
  // every one of them.
  for (std::string_view key : kBackupCollections) {
    Json kept_items = Json::array();
    for (const Json* item : object_refs(strict::optional(planner, key))) {
      if (has_identifier(*item)) kept_items.push_back(*item);
    }
    out.kept[std::string(key)] = std::move(kept_items);
  }
  for (const auto& keyed : kKeyedCollections) {
    Json kept_items = Json::array();
    for (const Json* item : object_refs(strict::optional(planner, keyed.name))) {
      // The member that must be a text differs by collection: "assignmentId" for
      // planningTrainingExamples, "id" for plannedStudyBlocks.
      const Json* k = strict::optional(*item, keyed.key_member);
      if (k && k->is_string()) kept_items.push_back(*item);
    }
    if (!kept_items.empty()) out.kept[std::string(keyed.name)] = std::move(kept_items);
  }
  for (std::string_view key : kGameProgressKeys) {
    const Json* v = strict::optional(planner, key);
    // A null progress document counts as absent; any other value is passed on without a look at
    // its shape.
    if (v && !v->is_null()) out.kept[std::string(key)] = *v;
  }

  const Json* exported = strict::optional(top, "exportedAt");
  if (exported && exported->is_string()) out.exported_at = exported->get<std::string>();
  const Json* profile = strict::optional(planner, "profile");
  // The profile stays a raw document here, the form that profile_with takes.
  if (profile && profile->is_object()) out.profile = *profile;
  return out;
}

}  // namespace quillmark::domain
