/*
 * Reads and writes JSON documents in the kept table, one row per key, and assembles them with the
 * notes, grades and study sessions tables into one object. Single values pass through row_json in
 * both directions, while the text calls skip it and carry the stored string as it is. Errors from
 * SQLite or from parsing return to the caller unchanged.
 */
#include "storage/kept_store.hpp"

#include "domain/documents/collection_documents.hpp"
#include "storage/row_json.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

using domain::Json;

Result<Json> KeptStore::value(std::string_view key) {
  auto text = sqlite::query_text(db_, "SELECT data FROM kept WHERE key = ?1", key);
  if (!text) return std::unexpected(text.error());
  // A missing key and a stored null look alike here; text() tells them apart.
  if (!*text) return Json(nullptr);
  return row_json::read_strict_value(**text);
}

Result<std::optional<std::string>> KeptStore::text(std::string_view key) {
  return sqlite::query_text(db_, "SELECT data FROM kept WHERE key = ?1", key);
}

Result<void> KeptStore::save(std::string_view key, const Json& value, domain::Instant now) {
  // Serialised before the transaction opens, so a value that fails here never reaches the
  // database.
  auto text = row_json::value_text(value);
  if (!text) return std::unexpected(text.error());
  return save_text(key, *text, now);
}

Result<void> KeptStore::save_text(std::string_view key, std::string_view text,
                                  domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt = sqlite::Statement::prepare(db_, rows::kKeptUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, key).bind_text(2, text).bind_int(3, now);
    return stmt->run();
  });
}

Result<Json> KeptStore::all() {
  // One read transaction spans all four reads, so a write committed between them cannot mix old
  // and new state.
  return sqlite::read_transaction(db_, [&]() -> Result<Json> {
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
        auto value = row_json::read_strict_value(*text);
        // One unreadable document fails the whole call; no partial map is returned.
        if (!value) return std::unexpected(value.error());
        map[std::move(*key)] = std::move(*value);
      }
    }
    auto notes = rows::read_notes(db_);
    if (!notes) return std::unexpected(notes.error());
    // Assigned after the kept rows, so a row keyed "notes" would be replaced by the table's
    // contents. An empty table still gives an empty array.
    Json& note_docs = map["notes"] = Json::array();
    for (const domain::Note& n : *notes) note_docs.push_back(domain::note_to_json(n));

    auto grades = rows::read_grades(db_);
    if (!grades) return std::unexpected(grades.error());
    Json& grade_docs = map["grades"] = Json::array();
    for (const domain::GradeItem& g : *grades) grade_docs.push_back(domain::grade_to_json(g));

    auto sessions = rows::read_study_sessions(db_);
    if (!sessions) return std::unexpected(sessions.error());
    Json& session_docs = map["studySessions"] = Json::array();
    for (const domain::StudySession& s : *sessions)
      session_docs.push_back(domain::study_session_to_json(s));
    return map;
  });
}

}  // namespace quillmark::storage
