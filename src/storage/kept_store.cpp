#include "domain/documents/collection_documents.hpp"
#include "storage/database.hpp"
#include "storage/row_json.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

Result<Json> Database::kept_value(std::string_view key) {
  auto text = sqlite::query_text(db_, "SELECT data FROM kept WHERE key = ?1", key);
  if (!text) return std::unexpected(text.error());
  if (!*text) return Json(nullptr);
  return row_json::read_value(**text);
}

Result<void> Database::save_kept(std::string_view key, const Json& value, Instant now) {
  auto text = row_json::value_text(value);
  if (!text) return std::unexpected(text.error());
  auto stmt = sqlite::Statement::prepare(db_, rows::kKeptUpsert);
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, key).bind_text(2, *text).bind_int(3, now);
  return stmt->run();
}

Result<Json> Database::kept() {
  Json map = Json::object();
  {
    auto stmt = sqlite::Statement::prepare(db_, "SELECT key, data FROM kept");
    if (!stmt) return std::unexpected(stmt.error());
    for (;;) {
      auto row = stmt->step();
      if (!row) return std::unexpected(row.error());
      if (!*row) break;
      auto key = stmt->text(0);
      if (!key) return std::unexpected(key.error());
      auto text = stmt->text_view(1);
      if (!text) return std::unexpected(text.error());
      auto value = row_json::read_value(*text);
      if (!value) return std::unexpected(value.error());
      map[std::move(*key)] = std::move(*value);
    }
  }
  auto notes = notes_all();
  if (!notes) return std::unexpected(notes.error());
  Json& note_docs = map["notes"] = Json::array();
  for (const Note& n : *notes) note_docs.push_back(domain::note_to_json(n));

  auto grades = grades_all();
  if (!grades) return std::unexpected(grades.error());
  Json& grade_docs = map["grades"] = Json::array();
  for (const GradeItem& g : *grades) grade_docs.push_back(domain::grade_to_json(g));

  auto sessions = study_sessions();
  if (!sessions) return std::unexpected(sessions.error());
  Json& session_docs = map["studySessions"] = Json::array();
  for (const StudySession& s : *sessions) session_docs.push_back(domain::study_session_to_json(s));
  return map;
}

Result<std::optional<std::string>> Database::device_setting(std::string_view key) {
  return sqlite::query_text(db_, "SELECT value FROM device_settings WHERE key = ?1", key);
}

Result<void> Database::save_device_setting(std::string_view key, std::string_view value) {
  auto stmt = sqlite::Statement::prepare(
      db_,
      "INSERT INTO device_settings (key, value) VALUES (?1, ?2)\n"
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, key).bind_text(2, value);
  return stmt->run();
}

}  // namespace quillmark::storage
