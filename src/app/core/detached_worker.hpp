#pragma once
// Short jobs that must not hold up the UI thread (showing notifications) run on threads of their
// own that nobody waits for. Tests install a launcher that keeps the threads so they can be
// joined before the results are checked.

#include <functional>

namespace quillmark::app {

using WorkerLauncher = std::function<void(std::function<void()>)>;

// Runs `work` on a new detached thread, or through the installed launcher.
void start_detached_worker(std::function<void()> work);

// Installs `launcher` for as long as the guard lives (tests only).
class ScopedWorkerLauncher {
 public:
  explicit ScopedWorkerLauncher(WorkerLauncher launcher);
  ~ScopedWorkerLauncher();
  ScopedWorkerLauncher(const ScopedWorkerLauncher&) = delete;
  ScopedWorkerLauncher& operator=(const ScopedWorkerLauncher&) = delete;

 private:
  WorkerLauncher previous_;
};

}  // namespace quillmark::app
