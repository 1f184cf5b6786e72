#pragma once
// An edit written onto the record as it is stored: the row is read back inside the write's own
// transaction, so that no other writer's commit lands between what the merge saw and what it
// writes.

#include <utility>

#include "domain/core/record_edit.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage::rows {

// `read_stored()` gives the stored record or none, `write(record)` writes it whole; returns the
// record written. A new record is written as it is. A row gone meanwhile comes back with the
// edit, as a pull keeps an edit made here against a deletion made elsewhere; a row that does not
// read fails the write rather than be written over unseen.
template <class Record, class Read, class Write>
Result<Record> write_edit(sqlite3* db, const domain::RecordEdit<Record>& edit, Read&& read_stored,
                          Write&& write) {
  return sqlite::write_transaction(db, [&]() -> Result<Record> {
    Record merged = edit.after;
    if (edit.before) {
      auto stored = read_stored();
      if (!stored) return std::unexpected(stored.error());
      if (*stored) merged = domain::apply_edit(*edit.before, edit.after, std::move(**stored));
    }
    if (auto written = write(merged); !written) return std::unexpected(written.error());
    return merged;
  });
}

}  // namespace quillmark::storage::rows
