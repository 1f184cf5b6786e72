#include "sync/planner_rows.hpp"

#include "domain/documents/collection_documents.hpp"
#include "domain/documents/profile_document.hpp"
#include "domain/documents/record_documents.hpp"
#include "domain/documents/study_sessions.hpp"
#include "domain/grades/grade_collection.hpp"
#include "sync/profile_rows.hpp"
#include "sync/record_rows.hpp"
#include "sync/task_row.hpp"

namespace quillmark::sync {

namespace {

using domain::Json;

// The due columns a row read could not read travel as stored, where the mapping would send null
// for them; so does a class's format the program does not know, which the class keeps among its
// extra members. Only a field still showing the default it was read as carries its stored value.
constexpr std::pair<std::string_view, std::string_view> kTaskUnreadColumns[] = {
    {"due", "due"}, {"due_time", "dueTime"}};

const Json* row_value(const Json& row, std::string_view column) {
  if (!row.is_object()) return nullptr;
  const auto it = row.find(column);
  return it == row.end() || it->is_null() ? nullptr : &*it;
}

// A column whose stored value of a type the record cannot hold (a number for a title or a date,
// an object for a list) is kept in the record's `unread` under its document key, and sent back
// as stored for as long as the field shows the default it was read as.
template <class Record>
struct KeptColumn {
  std::string_view column;
  std::string_view key;
  bool (*readable)(const Json& value);
  bool (*defaulted)(const Record& record);
};

bool is_text(const Json& v) { return v.is_string(); }
bool is_list(const Json& v) { return v.is_array(); }

constexpr KeptColumn<domain::TaskItem> kTaskKeptColumns[] = {
    {"title", "title", is_text, [](const domain::TaskItem& t) { return t.title.empty(); }},
    {"due", "due", is_text, [](const domain::TaskItem& t) { return !t.due.has_value(); }},
    {"due_time", "dueTime", is_text,
     [](const domain::TaskItem& t) { return !t.due_time.has_value(); }},
    {"subtasks", "subtasks", is_list, [](const domain::TaskItem& t) { return t.subtasks.empty(); }},
};

constexpr KeptColumn<domain::ClassItem> kClassKeptColumns[] = {
    {"days", "days", is_list, [](const domain::ClassItem& c) { return c.days.empty(); }},
};

template <class Record, std::size_t N>
void keep_unread_columns(Record& record, const Json& row, const KeptColumn<Record> (&kept)[N]) {
  for (const KeptColumn<Record>& k : kept) {
    const Json* held = row_value(row, k.column);
    if (held != nullptr && !k.readable(*held) && k.defaulted(record)) {
      record.unread[std::string(k.key)] = *held;
    }
  }
}

template <class Record, std::size_t N>
void send_unread_columns(row::Row& r, const Record& record, const KeptColumn<Record> (&kept)[N]) {
  if (!record.unread.is_object() || record.unread.empty()) return;
  for (const KeptColumn<Record>& k : kept) {
    const auto it = record.unread.find(k.key);
    if (it != record.unread.end() && !k.readable(*it) && k.defaulted(record)) {
      r.replace(k.column, *it);
    }
  }
}

}  // namespace

namespace merge {

row::Row to_row(const domain::TaskItem& task, std::string_view user_id) {
  const Json doc = domain::task_to_json(task);
  row::Row r = map::task_to_row(doc, user_id);
  send_unread_columns(r, task, kTaskKeptColumns);
  if (!task.unread.contains("due") && !task.unread.contains("dueTime")) return r;
  for (const auto& [column, key] : kTaskUnreadColumns) {
    const auto it = doc.find(key);
    const Json* sent = r.find(column);
    if (it != doc.end() && it->is_string() && sent != nullptr && sent->is_null()) {
      r.replace(column, *it);
    }
  }
  return r;
}
row::Row to_row(const domain::ClassItem& item, std::string_view user_id) {
  row::Row r = map::class_to_row(domain::class_to_json(item), user_id);
  if (const auto format = item.extra.find("modality"); format != item.extra.end()) {
    if (const Json* sent = r.find("modality"); sent == nullptr || sent->is_null()) {
      r.replace("modality", *format);
    }
  }
  send_unread_columns(r, item, kClassKeptColumns);
  return r;
}
row::Row to_row(const domain::GradeItem& grade, std::string_view user_id) {
  return map::grade_to_row(domain::grade_to_json(grade), user_id);
}
row::Row to_row(const domain::Note& note, std::string_view user_id) {
  return map::note_to_row(domain::note_to_json(note), user_id);
}
row::Row to_row(const domain::StudySession& session, std::string_view user_id) {
  return map::study_session_to_row(domain::study_session_to_json(session), user_id);
}

}  // namespace merge
}  // namespace quillmark::sync

namespace quillmark::sync::planner {

using domain::Json;

row::Row profile_row(const domain::Profile& profile, std::string_view user_id) {
  Json doc = domain::profile_to_json(profile);
  if (profile.extra.is_object()) {
    for (const auto& [key, value] : profile.extra.items()) {
      if (!doc.contains(key)) doc[key] = value;
    }
  }
  doc["attentionDays"] = static_cast<std::int64_t>(profile.attention_days);
  return map::profile_to_row(doc, user_id);
}

row::Row game_state_row(const Json& game, std::string_view user_id) {
  Json doc = Json::object();
  if (game.is_object()) {
    for (const char* key : {"trophies", "xp", "pet", "boss"}) {
      if (const auto it = game.find(key); it != game.end()) doc[key] = *it;
    }
  }
  return map::game_state_to_row(doc, user_id);
}

domain::TaskItem task_from_row(const Json& row) {
  Json doc = map::row_to_task(row);
  // The server's due texts that the mapping reads as none are read as the planner reads them
  // when stored, so that the task keeps them as the server holds them.
  for (const auto& [column, key] : kTaskUnreadColumns) {
    const Json* held = row_value(row, column);
    if (held != nullptr && held->is_string() && doc.value(key, Json()) != *held &&
        (key != "dueTime" || doc.value(key, Json()).is_null())) {
      doc[std::string(key)] = *held;
    }
  }
  domain::TaskItem task = domain::task_from_json(doc);
  keep_unread_columns(task, row, kTaskKeptColumns);
  return task;
}

std::expected<domain::ClassItem, std::string> class_from_row(const Json& row) {
  auto item = domain::class_from_json(map::row_to_class(row));
  if (const Json* format = row_value(row, "modality"); item && format != nullptr) {
    item->extra.emplace("modality", *format);
  }
  if (item) keep_unread_columns(*item, row, kClassKeptColumns);
  return item;
}

std::optional<domain::GradeItem> grade_from_row(const Json& row) {
  auto grades = domain::normalize_grades(Json::array({map::row_to_grade(row)}));
  if (grades.empty()) return std::nullopt;
  return std::move(grades.front());
}

std::expected<domain::Note, std::string> note_from_row(const Json& row) {
  return domain::read_note(map::row_to_note(row));
}

std::optional<domain::StudySession> study_session_from_row(const Json& row) {
  auto sessions = domain::normalize_study_sessions(Json::array({map::row_to_study_session(row)}));
  if (sessions.empty()) return std::nullopt;
  return std::move(sessions.front());
}

std::vector<Json> own_rows(std::vector<Json> rows, std::string_view user_id,
                           std::uint64_t& unreadable) {
  std::vector<Json> kept;
  kept.reserve(rows.size());
  for (Json& r : rows) {
    const auto it = r.is_object() ? r.find("user_id") : r.end();
    const bool own = !user_id.empty() && it != r.end() && it->is_string() &&
                     it->get_ref<const std::string&>() == user_id;
    if (own) {
      kept.push_back(std::move(r));
    } else {
      ++unreadable;
    }
  }
  return kept;
}

std::optional<WebItem> WebItem::from_value(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto it = value.find("id");
  if (it == value.end() || !it->is_string()) return std::nullopt;
  return WebItem{.id = it->get<std::string>(), .value = value};
}

}  // namespace quillmark::sync::planner

namespace quillmark::sync::engine {

using domain::Json;

namespace {

const Json* extra_of(const domain::Profile& p, std::string_view key) {
  if (!p.extra.is_object()) return nullptr;
  const auto it = p.extra.find(key);
  return it == p.extra.end() ? nullptr : &*it;
}

// The quiet hours and the grading scale the server holds as the local profile would send them
// stay as the local profile holds them, every member and byte; quiet hours the server moved keep
// the local object's other members, which no column carries.
void keep_local_forms(domain::Profile& merged, const domain::Profile& local) {
  const Json* local_quiet = extra_of(local, "quietHours");
  const Json* merged_quiet = extra_of(merged, "quietHours");
  if (local_quiet != nullptr && local_quiet->is_object()) {
    if (map::quiet_hours_pair(local_quiet) == map::quiet_hours_pair(merged_quiet)) {
      merged.extra["quietHours"] = *local_quiet;
    } else if (merged_quiet != nullptr && merged_quiet->is_object()) {
      Json quiet = *local_quiet;
      quiet["start"] = merged_quiet->value("start", Json());
      quiet["end"] = merged_quiet->value("end", Json());
      merged.extra["quietHours"] = std::move(quiet);
    }
  }
  const Json* local_scale = extra_of(local, "customScale");
  const Json* merged_scale = extra_of(merged, "customScale");
  if (local_scale != nullptr && merged_scale != nullptr &&
      map::scale_bands(local_scale) == std::optional<Json>(*merged_scale)) {
    merged.extra["customScale"] = *local_scale;
  }
}

}  // namespace

domain::Profile profile_from_row(const domain::Profile& local, const Json& row) {
  const Json doc = map::row_to_profile(row);
  domain::Profile merged = domain::profile_with(local, doc);
  if (!merged.extra.is_object()) merged.extra = Json::object();
  // A value the server cleared is cleared here too, as any other change is.
  for (const char* key : {"postClassNudge", "termSetupPrompted", "feeds", "quotes", "pingsReadAt",
                          "termName", "gradeScale", "customScale"}) {
    if (const auto it = doc.find(key); it != doc.end()) {
      merged.extra[key] = *it;
    } else {
      merged.extra.erase(key);
    }
  }
  keep_local_forms(merged, local);
  const auto days = doc.find("attentionDays");
  const bool four = days != doc.end() &&
                    (days->is_number_integer() || days->is_number_unsigned()) &&
                    days->get<std::int64_t>() == 4;
  merged.attention_days = four ? 4 : 3;
  return merged;
}

}  // namespace quillmark::sync::engine
