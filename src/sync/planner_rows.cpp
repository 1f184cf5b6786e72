#include "sync/planner_rows.hpp"

#include "domain/documents/collection_documents.hpp"
#include "domain/documents/profile_document.hpp"
#include "domain/documents/record_documents.hpp"
#include "domain/documents/study_sessions.hpp"
#include "domain/grades/grade_collection.hpp"
#include "sync/profile_rows.hpp"
#include "sync/record_rows.hpp"
#include "sync/task_row.hpp"

namespace quillmark::sync::merge {

row::Row to_row(const domain::TaskItem& task, std::string_view user_id) {
  return map::task_to_row(domain::task_to_json(task), user_id);
}
row::Row to_row(const domain::ClassItem& item, std::string_view user_id) {
  return map::class_to_row(domain::class_to_json(item), user_id);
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

}  // namespace quillmark::sync::merge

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
  return domain::task_from_json(map::row_to_task(row));
}

std::expected<domain::ClassItem, std::string> class_from_row(const Json& row) {
  return domain::class_from_json(map::row_to_class(row));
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

domain::Profile profile_from_row(const domain::Profile& local, const Json& row) {
  const Json doc = map::row_to_profile(row);
  domain::Profile merged = domain::profile_with(local, doc);
  if (!merged.extra.is_object()) merged.extra = Json::object();
  for (const char* key :
       {"postClassNudge", "termSetupPrompted", "feeds", "quotes", "pingsReadAt"}) {
    if (const auto it = doc.find(key); it != doc.end()) {
      merged.extra[key] = *it;
    } else {
      merged.extra.erase(key);
    }
  }
  const auto days = doc.find("attentionDays");
  const bool four = days != doc.end() &&
                    (days->is_number_integer() || days->is_number_unsigned()) &&
                    days->get<std::int64_t>() == 4;
  merged.attention_days = four ? 4 : 3;
  return merged;
}

}  // namespace quillmark::sync::engine
