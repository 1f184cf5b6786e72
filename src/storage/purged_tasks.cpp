/*
 * Supports purging tasks in two steps: take collects the ids of the deleted rows, and drop_blocks
 * then rewrites the kept study blocks without them.
 */
#include "storage/purged_tasks.hpp"

#include "domain/planning/study_blocks.hpp"
#include "storage/row_json.hpp"

namespace quillmark::storage::purged_tasks {

Result<void> take(sqlite::Statement& stmt, std::vector<std::string>& taken) {
  for (;;) {
    // On an error, ids read so far remain in `taken`.
    auto row = stmt.step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
    auto id = stmt.text(0);
    if (!id) return std::unexpected(id.error());
    taken.push_back(std::move(*id));
  }
}

Result<void> drop_blocks(sqlite3* db, std::span<const std::string> task_ids,
                         std::optional<domain::Instant> now) {
  namespace ss = domain::study_scheduler;
  if (task_ids.empty()) return {};
  auto text = sqlite::query_text(db, "SELECT data FROM kept WHERE key = ?1", ss::kStudyBlocksKey);
  if (!text) return std::unexpected(text.error());
  if (!*text) return {};
  const auto stored = row_json::read_strict_value(**text);
  if (!stored) return {};
  const auto kept = ss::without_blocks_of(*stored, task_ids);
  // With nothing to drop, the row is not rewritten and its update time stays put.
  if (!kept) return {};
  auto written = row_json::value_text(*kept);
  if (!written) return std::unexpected(written.error());
  auto stmt = sqlite::Statement::prepare(
      db, "UPDATE kept SET data = ?2, updated_at = coalesce(?3, updated_at) WHERE key = ?1");
  if (!stmt) return std::unexpected(stmt.error());
  // An absent `now` is bound as NULL, so coalesce falls back to the stored updated_at.
  stmt->bind_text(1, ss::kStudyBlocksKey).bind_text(2, *written).bind_int(3, now);
  return stmt->run();
}

}  // namespace quillmark::storage::purged_tasks
