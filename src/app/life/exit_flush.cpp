#include "app/life/exit_flush.hpp"

#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace quillmark::app {
namespace {

struct InstalledFlush {
  std::mutex mutex;
  std::function<void()> work;
  std::thread::id thread;
};

// Never destroyed: exit() may run the hook after other static objects are gone.
InstalledFlush& installed_flush() {
  static auto* slot = new InstalledFlush();
  return *slot;
}

void run_at_exit() {
  std::function<void()> work;
  {
    InstalledFlush& slot = installed_flush();
    std::lock_guard lock(slot.mutex);
    // The work touches the state of the thread that installed it, and only that thread may.
    if (slot.thread != std::this_thread::get_id()) return;
    work = std::exchange(slot.work, nullptr);
  }
  if (work) work();
}

}  // namespace

ExitFlush::ExitFlush(std::function<void()> work) {
  // Registered as late as start-up allows: what was made before it still exists when it runs.
  static const bool registered = std::atexit(run_at_exit) == 0;
  (void)registered;
  InstalledFlush& slot = installed_flush();
  std::lock_guard lock(slot.mutex);
  slot.work = std::move(work);
  slot.thread = std::this_thread::get_id();
}

ExitFlush::~ExitFlush() {
  InstalledFlush& slot = installed_flush();
  std::lock_guard lock(slot.mutex);
  slot.work = nullptr;
}

}  // namespace quillmark::app
