/*
 * Reads and upserts text settings by key, over a connection it borrows and never closes.
 */
#include "storage/device_settings.hpp"

#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

Result<std::optional<std::string>> DeviceSettings::get(std::string_view key) {
  return sqlite::query_text(db_, "SELECT value FROM device_settings WHERE key = ?1", key);
}

// Saving a key that is already stored replaces its value in the same row, so two saves of one key
// leave one row with the later value.
Result<void> DeviceSettings::save(std::string_view key, std::string_view value) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt =
        sqlite::Statement::prepare(db_,
                                   "INSERT INTO device_settings (key, value) VALUES (?1, ?2)\n"
                                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, key).bind_text(2, value);
    return stmt->run();
  });
}

}  // namespace quillmark::storage
