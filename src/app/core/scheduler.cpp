/*
 * Supplies delayed calls through one replaceable scheduler pointer. By default a delay becomes a
 * Qt timer; the manual scheduler queues shots and runs them as its time is advanced. Debounce sits
 * on whichever is installed and uses a generation counter to drop superseded shots.
 */
#include "app/core/scheduler.hpp"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>

namespace quillmark::app {
namespace {

class EventLoopScheduler : public Scheduler {
 public:
  void single_shot(std::chrono::milliseconds delay, std::function<void()> body) override {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // With the application as context object, the body runs on its thread and is dropped if it is
    // destroyed first.
    QTimer::singleShot(delay, Qt::PreciseTimer, app, std::move(body));
  }
};

Scheduler*& installed_scheduler() {
  static EventLoopScheduler event_loop;
  static Scheduler* current = &event_loop;
  return current;
}

}  // namespace

Scheduler& scheduler() { return *installed_scheduler(); }

ScopedScheduler::ScopedScheduler(Scheduler& replacement)
    : previous_(std::exchange(installed_scheduler(), &replacement)) {}

ScopedScheduler::~ScopedScheduler() { installed_scheduler() = previous_; }

void ManualScheduler::single_shot(std::chrono::milliseconds delay, std::function<void()> body) {
  shots_.push_back(Shot{now_.load() + std::max(delay, std::chrono::milliseconds{0}), next_order_++,
                       std::move(body)});
}

void ManualScheduler::advance(std::chrono::milliseconds span) {
  const auto end = now_.load() + span;
  for (;;) {
    const auto next =
        std::min_element(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) {
          return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
    // With shots due at 100 and 300, advance(200) from 0 runs the first; a 50 ms shot armed by it
    // is due at 150 and runs too.
    if (next == shots_.end() || next->due > end) break;
    now_ = next->due;
    // Moved out and erased before the call: the body may schedule another shot, and growing the
    // vector would invalidate `next`.
    auto body = std::move(next->body);
    shots_.erase(next);
    body();
  }
  now_ = end;
}

Debounce::Debounce(std::chrono::milliseconds delay, std::function<void()> body)
    : delay_(delay),
      body_(std::make_shared<std::function<void()>>(std::move(body))),
      generation_(std::make_shared<std::uint64_t>(0)) {}

void Debounce::start() {
  const auto generation = ++*generation_;
  // The shot holds the debounce weakly: one that outlives it, or was superseded, does nothing.
  scheduler().single_shot(delay_, [current = std::weak_ptr<std::uint64_t>(generation_),
                                   body = std::weak_ptr<std::function<void()>>(body_), generation] {
    const auto now_current = current.lock();
    const auto run = body.lock();
    if (!now_current || !run || *now_current != generation) return;
    (*run)();
  });
}

}  // namespace quillmark::app
