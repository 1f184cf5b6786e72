#pragma once
// A push's acknowledgements saved on a thread of their own while its requests go on, so that no
// reply waits for the disk: those handed over while a save is being written go into the next
// transaction together. Every one handed over is saved before the saver is gone, a failed push's
// too, as they were when each was saved at once.

#include <condition_variable>
#include <cstdint>
#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "storage/database.hpp"
#include "sync/client.hpp"
#include "sync/engine.hpp"

namespace quillmark::app::sync_driver {

class AckSaver {
 public:
  // `db` is the saver's alone from here until `finish` returns or the saver is gone.
  AckSaver(storage::Database& db, std::string_view account);
  ~AckSaver();
  AckSaver(const AckSaver&) = delete;
  AckSaver& operator=(const AckSaver&) = delete;

  // Queues the table's acknowledged rows. A save that failed so far fails this too, so that the
  // push stops.
  // `rows` are the acknowledged upserts' rows, id to canonical text.
  std::expected<void, sync::client::SyncError> add(std::string_view table,
                                                   const sync::merge::PushPlan& done,
                                                   std::map<std::string, std::string> rows = {});
  // Waits until everything queued is saved; the first failure of a save, if any. The database
  // is the caller's again afterwards.
  std::expected<void, sync::client::SyncError> finish();

 private:
  struct Queued {
    std::string table;
    sync::merge::PushPlan plan;
    std::map<std::string, std::string> rows;
  };
  void save_queued();

  storage::Database& db_;
  std::string account_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  // In the order handed over; the rows of one table handed over in a row share an entry.
  std::vector<Queued> queued_;
  bool saving_ = false;
  bool over_ = false;
  std::optional<sync::client::SyncError> failed_;
  std::jthread thread_;
};

}  // namespace quillmark::app::sync_driver
