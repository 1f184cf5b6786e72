#include "app/core/ui_thread.hpp"

#include <chrono>
#include <memory>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include "app/core/scheduler.hpp"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kRetry{100};

// Qt hands a job to another thread under locks the thread sanitizer cannot see (Qt is not
// instrumented): say so, or everything the job captured here looks unsynchronised over there.
// One address serves every hand-over, as the job's own captures cannot be read before it.
#if defined(__SANITIZE_THREAD__)
char handover_sync;
#endif

std::function<void()> handed_over(std::function<void()> job) {
#if defined(__SANITIZE_THREAD__)
  std::function<void()> handed = [job = std::move(job)] {
    __tsan_acquire(&handover_sync);
    job();
  };
  __tsan_release(&handover_sync);
  return handed;
#else
  return job;
#endif
}

bool event_loop_gone() {
  return QCoreApplication::instance() == nullptr || QCoreApplication::closingDown();
}

}  // namespace

bool post_to_ui(std::function<void()> job) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  return QMetaObject::invokeMethod(app, handed_over(std::move(job)), Qt::QueuedConnection);
}

void start_on_pool(std::function<void()> job) {
  QThreadPool::globalInstance()->start(handed_over(std::move(job)));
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
