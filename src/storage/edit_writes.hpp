#pragma once
// An edit written onto the record as it is stored: the row is read back inside the write's own
// transaction, so that no other writer's commit lands between what the merge saw and what it
// writes.

#include <optional>
#include <utility>

#include "domain/core/record_edit.hpp"
#include "storage/column_values.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage::rows {

// `read_stored()` gives the stored record or none; `write(record, as_read)` writes the merged
// record, `as_read` being the stored record as it was read (none: no row to write onto); returns
// the record written. A new record is written as it is. A row gone meanwhile comes back with the
// edit, as a pull keeps an edit made here against a deletion made elsewhere; a row that does not
// read fails the write rather than be written over unseen.
template <class Record, class Read, class Write>
Result<Record> write_edit(sqlite3* db, const domain::RecordEdit<Record>& edit, Read&& read_stored,
                          Write&& write) {
  return sqlite::write_transaction(db, [&]() -> Result<Record> {
    Record merged = edit.after;
    std::optional<Record> as_read;
    if (edit.before) {
      auto stored = read_stored();
      if (!stored) return std::unexpected(stored.error());
      if (*stored) {
        as_read = **stored;
        merged = domain::apply_edit(*edit.before, edit.after, std::move(**stored));
      }
    }
    if (auto written = write(merged, as_read ? &*as_read : nullptr); !written)
      return std::unexpected(written.error());
    return merged;
  });
}

// A change named by what its writer did (a lead added, a step ticked, a line of a list rewritten)
// rather than by the copy it left: `change` is applied to the record as read inside the write's
// own transaction, so that what another writer stored meanwhile, in the same list too, is kept.
// `read` is the writer's copy, onto which a row gone meanwhile comes back with the change; a row
// that does not read fails the write. `write` is as for `write_edit`.
template <class Record, class Change, class Read, class Write>
Result<Record> write_change(sqlite3* db, const Record& read, Change&& change, Read&& read_stored,
                            Write&& write) {
  return sqlite::write_transaction(db, [&]() -> Result<Record> {
    auto stored = read_stored();
    if (!stored) return std::unexpected(stored.error());
    const Record* as_read = *stored ? &**stored : nullptr;
    Record changed = as_read != nullptr ? *as_read : read;
    change(changed);
    Record merged = as_read != nullptr ? domain::apply_change(read, *as_read, std::move(changed))
                                       : std::move(changed);
    if (auto written = write(merged, as_read); !written) return std::unexpected(written.error());
    return merged;
  });
}

// The write `write_edit` takes for a planner row: a new record (or one with no stored row)
// through `save`; an edit onto its stored row, only the columns whose values differ from the row
// as it was read, so that what the read could not hold stays as stored byte for byte, and the
// columns named in `whole` as the edit leaves them, whatever they held.
template <class Record, class Save>
auto onto_stored_row(sqlite3* db, std::string_view upsert, domain::Instant now, Save save,
                     std::span<const std::string_view> whole = {}) {
  return [db, upsert, now, save, whole](const Record& merged,
                                        const Record* as_read) -> Result<void> {
    if (as_read == nullptr) return save(merged);
    ColumnValues written;
    ColumnValues read;
    if (auto r = row_columns(written, merged, now); !r) return r;
    if (auto r = row_columns(read, *as_read, now); !r) return r;
    return write_changed_columns(db, upsert, written, read, whole);
  };
}

}  // namespace quillmark::storage::rows
