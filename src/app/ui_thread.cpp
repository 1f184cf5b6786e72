#include "app/ui_thread.hpp"

#include <chrono>

#include <QCoreApplication>
#include <QMetaObject>

#include "app/scheduler.hpp"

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
  return QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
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
