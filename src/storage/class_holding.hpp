#pragma once
// A live note or grade never stands under a deleted class: every write that can make one live
// ends by bringing its class back, alone (the class's other records stay as they are), so the
// record is seen under its class and no purge of the class can take it. A live task may stand
// under a deleted class: it is shown in the Inbox and keeps its class for a restore of the
// class, and a purge of the class moves it, as one deleted on its own, to the Inbox for good.

#include <optional>
#include <string_view>
#include <utility>

#include "domain/core/model.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage::rows {

// Which live records keep a deleted class from staying deleted: grades always (a grade cannot
// leave its class), notes unless a note may be left without it, tasks only where asked.
struct Holders {
  bool notes = true;
  bool tasks = false;
};

// Brings back each deleted class (or only `id`) under which a live record of `holders` stands;
// returns how many came back.
Result<std::int64_t> bring_back_held_classes(sqlite3* db, domain::Instant now,
                                             std::optional<std::string_view> id = std::nullopt,
                                             Holders holders = {});

// Runs `write` and then brings back the classes its records stand under, in one transaction.
template <class Write>
auto holding_classes(sqlite3* db, domain::Instant now, Write&& write) -> decltype(write()) {
  return sqlite::write_transaction(db, [&]() -> decltype(write()) {
    auto written = std::forward<Write>(write)();
    if (!written) return written;
    if (auto held = bring_back_held_classes(db, now); !held) return std::unexpected(held.error());
    return written;
  });
}

}  // namespace quillmark::storage::rows
