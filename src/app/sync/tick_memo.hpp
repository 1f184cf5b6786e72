#pragma once
// What the sync tick needs every 800 ms, kept between ticks so that an idle planner costs no
// database reads and no hashing: the kept map, the snapshot and the planner version are read
// again only after something was committed, and a row is hashed again only when its record
// changed.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/sync/local_planner.hpp"
#include "app/sync/tick_rules.hpp"
#include "storage/database.hpp"
#include "sync/engine.hpp"

namespace quillmark::app::sync_driver {

// One synced table's rows, in the planner's order, each with its hash for the account.
template <class Record>
struct RowMemo {
  struct Entry {
    Record record;
    std::string hash;
  };
  std::vector<Entry> entries;
  // Id to the position of its first row.
  std::unordered_map<std::string, std::size_t> first_of;
  // Against the snapshot's table: rows that differ and acknowledged ids no row holds.
  std::uint64_t upserts = 0;
  std::uint64_t purges = 0;
};

class TickMemo {
 public:
  struct Inputs {
    std::string_view account;
    bool planner_in_scope = true;
    bool synced_for_account = false;
    // The shared run generation: a reset (sign-out, another planner) drops everything read.
    std::uint64_t generation = 0;
    // Ids per table that the last pull held (changed on both sides, or unreadable on the
    // server): the push leaves them out, so they are not counted as waiting.
    const std::map<std::string, std::set<std::string>>* held = nullptr;
  };

  struct Capture {
    const domain::Json& kept;
    std::int64_t planner_version = 0;
    std::optional<std::int64_t> last_synced_at;
    WaitingChanges waiting;
  };

  // The tick's capture and count. The answer equals `waiting_changes` over `local_planner` of
  // the lists and the stored kept map against the stored snapshot; a failed read leaves the memo
  // to read everything again next time.
  std::expected<Capture, storage::StorageError> capture(storage::Database& db,
                                                        const PlannerLists& lists,
                                                        const Inputs& inputs);

  // The hash of every row as the last capture left them, for the run it starts: the run's planner
  // is made from the same lists and kept map, so it need not hash them again.
  sync::engine::PlannerHashes hashes() const;

 private:
  struct Stamp {
    const storage::Database* db = nullptr;
    std::filesystem::path file;
    std::string account;
    std::uint64_t generation = 0;
    storage::ChangeStamp changes;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  std::expected<void, storage::StorageError> read_store(storage::Database& db,
                                                        std::string_view account);

  std::optional<Stamp> stamp_;
  std::string rows_account_;
  domain::Json kept_ = domain::Json::object();
  std::int64_t planner_version_ = 0;
  std::optional<std::int64_t> last_synced_at_;
  sync::engine::Snapshot snapshot_;

  RowMemo<domain::ClassItem> classes_;
  RowMemo<domain::TaskItem> tasks_;
  RowMemo<domain::GradeItem> grades_;
  RowMemo<domain::Note> notes_;
  RowMemo<std::pair<std::string, domain::Json>> task_plans_;
  RowMemo<domain::StudySession> study_sessions_;
  std::optional<domain::Profile> profile_;
  std::string profile_hash_;
  std::optional<domain::Json> game_;
  std::string game_hash_;
};

}  // namespace quillmark::app::sync_driver
