#pragma once
// The profile document.

#include <functional>
#include <optional>

#include "domain/core/model.hpp"
#include "domain/core/record_edit.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class ProfileStore {
 public:
  explicit ProfileStore(sqlite3* db) : db_(db) {}

  // The default profile when none was saved.
  Result<domain::Profile> get();
  Result<void> save(const domain::Profile& profile, domain::Instant now);
  // Writes the fields `edit` changed onto the record as stored now (see storage/edit_writes.hpp);
  // returns the record written.
  Result<domain::Profile> save_edit(const domain::RecordEdit<domain::Profile>& edit,
                                    domain::Instant now);
  // Applies `change` (what the writer did) to the profile as stored now, read in the write's own
  // transaction (see storage/edit_writes.hpp); `read` is the writer's copy, which a row removed
  // meanwhile comes back as, changed. Returns the record written.
  Result<domain::Profile> save_change(const domain::Profile& read,
                                      const std::function<void(domain::Profile&)>& change,
                                      domain::Instant now);

 private:
  // The stored profile, none when no row is stored.
  Result<std::optional<domain::Profile>> stored_row();

  sqlite3* db_;
};

}  // namespace quillmark::storage
