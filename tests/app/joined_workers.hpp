#pragma once
// Worker threads that a test can wait for: while installed, every detached worker the app starts
// runs on a real thread kept here, and join() waits for all of them.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app/core/detached_worker.hpp"

namespace quillmark::app::testing {

class JoinedWorkers {
 public:
  JoinedWorkers()
      : installed_([this](std::function<void()> work) {
          const std::lock_guard lock(mutex_);
          threads_.emplace_back(std::move(work));
        }) {}
  ~JoinedWorkers() { join(); }
  JoinedWorkers(const JoinedWorkers&) = delete;
  JoinedWorkers& operator=(const JoinedWorkers&) = delete;

  // Waits for every worker started so far; returns how many there were.
  std::size_t join() {
    std::vector<std::thread> taken;
    {
      const std::lock_guard lock(mutex_);
      taken.swap(threads_);
    }
    for (auto& t : taken) t.join();
    started_ += taken.size();
    return taken.size();
  }
  std::size_t started() const { return started_; }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
  std::size_t started_ = 0;
  ScopedWorkerLauncher installed_;
};

}  // namespace quillmark::app::testing
