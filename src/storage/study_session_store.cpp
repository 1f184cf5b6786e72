/*
 * Reads study sessions through the shared row reader and writes one session at a time with a
 * prepared statement inside a write transaction. Failures come back as error values, and the
 * connection is only borrowed.
 */
#include "storage/study_session_store.hpp"

#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

Result<std::vector<domain::StudySession>> StudySessionStore::all() {
  return rows::read_study_sessions(db_);
}

Result<void> StudySessionStore::add(const domain::StudySession& session) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt = sqlite::Statement::prepare(db_, rows::kSessionUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    rows::bind_session(*stmt, session);
    return stmt->run();
  });
}

}  // namespace quillmark::storage
