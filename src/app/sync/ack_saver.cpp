/*
 * Passes a push's acknowledgements from the caller to one worker thread through a queue under a
 * mutex. `add` appends and wakes the worker, which takes the whole queue and writes it with the
 * lock released. `finish` waits until nothing is queued or being written. The first failed save is
 * kept, and `finish` and later calls of `add` that carry rows return it.
 */
#include "app/sync/ack_saver.hpp"

#include "app/sync/run.hpp"

namespace quillmark::app::sync_driver {

// The thread starts here and uses the other members at once, so `thread_` must stay the last one
// declared.
AckSaver::AckSaver(storage::Database& db, std::string_view account)
    : db_(db), account_(account), thread_([this] { save_queued(); }) {}

AckSaver::~AckSaver() {
  {
    const std::lock_guard lock(mutex_);
    over_ = true;
  }
  work_.notify_one();
  // The thread saves what is still queued before it ends.
  thread_.join();
}

std::expected<void, sync::client::SyncError> AckSaver::add(std::string_view table,
                                                           const sync::merge::PushPlan& done,
                                                           std::map<std::string, std::string> rows) {
  if (done.upserts.empty() && done.purges.empty()) return {};
  {
    const std::lock_guard lock(mutex_);
    if (failed_) return std::unexpected(*failed_);
    // Only the last entry is compared: tasks, tasks, notes, tasks makes three entries, in that
    // order.
    if (queued_.empty() || queued_.back().table != table) {
      queued_.push_back(Queued{std::string(table), {}, {}});
    }
    queued_.back().rows.merge(rows);
    sync::merge::PushPlan& plan = queued_.back().plan;
    plan.upserts.insert(plan.upserts.end(), done.upserts.begin(), done.upserts.end());
    plan.purges.insert(plan.purges.end(), done.purges.begin(), done.purges.end());
  }
  work_.notify_one();
  return {};
}

std::expected<void, sync::client::SyncError> AckSaver::finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queued_.empty() && !saving_; });
  if (failed_) return std::unexpected(*failed_);
  return {};
}

void AckSaver::save_queued() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return over_ || !queued_.empty(); });
    // The queue is empty here only once `over_` is set; otherwise the batch is saved first.
    if (queued_.empty()) return;
    std::vector<Queued> batch = std::exchange(queued_, {});
    // Set before the lock is released: the queue is already empty, so `finish` would otherwise
    // return during the write.
    saving_ = true;
    lock.unlock();
    std::optional<sync::client::SyncError> failed;
    for (Queued& q : batch) {
      const Ack ack{.kind = Ack::Kind::Table,
                    .table = std::move(q.table),
                    .upserts = std::move(q.plan.upserts),
                    .purges = std::move(q.plan.purges),
                    .rows = std::move(q.rows)};
      // A table's acknowledgement names no snapshot field.
      if (auto r = record_ack(db_, account_, 0, ack, {}); !r && !failed) failed = r.error();
    }
    lock.lock();
    saving_ = false;
    if (failed && !failed_) failed_ = std::move(failed);
    idle_.notify_all();
  }
}

}  // namespace quillmark::app::sync_driver
