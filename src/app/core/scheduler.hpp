#pragma once
// Where the app's delays come from: handlers ask for "run this after N ms" here instead of
// arming toolkit timers themselves, so tests can install a manual scheduler and advance its time
// instead of sleeping through 650 ms completions, 8.1 s undo lifetimes and 500 ms note saves.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/clock.hpp"

namespace quillmark::app {

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  // Runs `body` once on the UI thread after `delay`; dropped when there is no event loop.
  virtual void single_shot(std::chrono::milliseconds delay, std::function<void()> body) = 0;
};

// The scheduler handlers use: the event loop's timers unless a test installed another.
Scheduler& scheduler();

// Installs `replacement` for as long as the returned guard lives (tests only).
class ScopedScheduler {
 public:
  explicit ScopedScheduler(Scheduler& replacement);
  ~ScopedScheduler();
  ScopedScheduler(const ScopedScheduler&) = delete;
  ScopedScheduler& operator=(const ScopedScheduler&) = delete;

 private:
  Scheduler* previous_;
};

// A scheduler whose time moves only when told: advance() runs every shot that falls due, in
// due-time order (ties in scheduling order), including shots scheduled by those it runs. It is
// also a clock that reads `start` plus the time advanced, so installed as both, one object moves
// the delays and the instant the app reads together.
class ManualScheduler : public Scheduler, public Clock {
 public:
  explicit ManualScheduler(domain::Instant start = 0) : start_(start) {}
  void single_shot(std::chrono::milliseconds delay, std::function<void()> body) override;
  void advance(std::chrono::milliseconds span);
  // Time advanced since construction.
  std::chrono::milliseconds now() const { return now_.load(); }
  domain::Instant now_ms() const override { return start_ + now_.load().count(); }
  std::size_t pending() const { return shots_.size(); }

 private:
  struct Shot {
    std::chrono::milliseconds due;
    std::uint64_t order;
    std::function<void()> body;
  };
  domain::Instant start_;
  // Atomic: workers may read the clock while the UI thread advances it.
  std::atomic<std::chrono::milliseconds> now_{std::chrono::milliseconds{0}};
  std::uint64_t next_order_ = 0;
  std::vector<Shot> shots_;
};

// A restartable single shot on the scheduler: each start() supersedes the previous one, so only
// the last of a burst fires; stop() cancels.
class Debounce {
 public:
  Debounce(std::chrono::milliseconds delay, std::function<void()> body);
  void start();
  void stop() { ++*generation_; }

 private:
  std::chrono::milliseconds delay_;
  std::shared_ptr<std::function<void()>> body_;
  // Bumped by every start() and stop(); a shot runs only if it still matches.
  std::shared_ptr<std::uint64_t> generation_;
};

}  // namespace quillmark::app
