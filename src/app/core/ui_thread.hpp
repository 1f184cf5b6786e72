#pragma once
// The ways work comes back to the UI thread: posting a closure to the event loop, waiting for the
// application state to be free, weak handles to the window, and result slots shared with workers.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <QPointer>

#include "app/core/state_cell.hpp"

namespace quillmark::app {

// Runs `job` on the UI thread's event loop. Returns false, dropping the job, when there is no
// event loop (not yet made, or torn down). Safe from any thread.
bool post_to_ui(std::function<void()> job);

// Runs `job` on Qt's shared thread pool.
void start_on_pool(std::function<void()> job);

// Runs `job` now when `cell` is not borrowed; otherwise re-tries on 100 ms single-shot timers, as
// long as it takes. A job scheduled while the event loop is being torn down is dropped.
void when_state_free(std::shared_ptr<CellBorrows> cell, std::function<void()> job);

// Runs `tick` only when `cell` is free and reports whether it ran: repeated timers skip a busy
// tick instead of waiting.
bool run_unless_busy(const CellBorrows& cell, const std::function<void()>& tick);

// A weak reference to a UI object that yields it only on the thread that made the handle and
// only while the object exists.
template <class W>
class WeakHandle {
 public:
  WeakHandle() = default;
  explicit WeakHandle(W* object) : object_(object), thread_(std::this_thread::get_id()) {}
  W* get() const {
    if (std::this_thread::get_id() != thread_) return nullptr;
    return object_.data();
  }

 private:
  QPointer<W> object_;
  std::thread::id thread_;
};

// One value handed from a worker to the UI thread: the worker puts, the UI thread takes (leaving
// it empty). A later put replaces a result nobody took yet.
template <class T>
class ResultSlot {
 public:
  void put(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  std::optional<T> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<T> value_;
};

}  // namespace quillmark::app
