#include "app/ui_thread.hpp"

#include <chrono>
#include <memory>

#include <QCoreApplication>
#include <QMetaObject>

#include "app/scheduler.hpp"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kRetry{100};

bool event_loop_gone() {
  return QCoreApplication::instance() == nullptr || QCoreApplication::closingDown();
}

}  // namespace

bool post_to_ui(std::function<void()> job) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
#if defined(__SANITIZE_THREAD__)
  // Qt's event queue hands the job over under a lock the thread sanitizer cannot see: say so, or
  // everything the job captured on this thread looks unsynchronised when it runs on the other.
  auto handed = std::make_shared<std::function<void()>>(std::move(job));
  __tsan_release(handed.get());
  return QMetaObject::invokeMethod(
      app,
      [handed] {
        __tsan_acquire(handed.get());
        (*handed)();
      },
      Qt::QueuedConnection);
#else
  return QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
#endif
}

void when_state_free(std::shared_ptr<CellBorrows> cell, std::function<void()> job) {
  if (!cell->in_use()) {
    job();
    return;
  }
  if (event_loop_gone()) return;
  scheduler().single_shot(kRetry, [cell = std::move(cell), job = std::move(job)]() mutable {
    when_state_free(std::move(cell), std::move(job));
  });
}

bool run_unless_busy(const CellBorrows& cell, const std::function<void()>& tick) {
  if (cell.in_use()) return false;
  tick();
  return true;
}

}  // namespace quillmark::app
