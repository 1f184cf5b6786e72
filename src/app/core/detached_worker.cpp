/*
 * Hands a job to the launcher in one shared slot, or to a fresh detached thread while that slot is
 * empty.
 */
#include "app/core/detached_worker.hpp"

#include <thread>
#include <utility>

namespace quillmark::app {
namespace {

// Set and read on the UI thread only.
WorkerLauncher& installed() {
  static WorkerLauncher launcher;
  return launcher;
}

}  // namespace

void start_detached_worker(std::function<void()> work) {
  if (installed()) {
    installed()(std::move(work));
    return;
  }
  std::thread(std::move(work)).detach();
}

ScopedWorkerLauncher::ScopedWorkerLauncher(WorkerLauncher launcher)
    : previous_(std::exchange(installed(), std::move(launcher))) {}

// Nested guards must end in reverse order of creation, since each puts back the launcher it
// replaced.
ScopedWorkerLauncher::~ScopedWorkerLauncher() { installed() = std::move(previous_); }

}  // namespace quillmark::app
