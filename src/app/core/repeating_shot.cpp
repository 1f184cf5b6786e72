/*
 * Makes a repeating timer out of single shots: a shot runs the body and arms its successor, unless
 * the shared generation has moved on since it was armed.
 */
#include "app/core/repeating_shot.hpp"

#include "app/core/scheduler.hpp"

namespace quillmark::app {
namespace {

void arm(std::chrono::milliseconds period, std::shared_ptr<std::function<void()>> body,
         std::shared_ptr<std::uint64_t> generation) {
  const std::uint64_t armed = *generation;
  // Captures shared pointers rather than the timer, so a body that destroys its own timer can
  // finish and the generation can still be read.
  scheduler().single_shot(period, [period, body, generation, armed] {
    if (*generation != armed) return;
    (*body)();
    // The body may have stopped or restarted the timer; only this chain's own turn re-arms.
    if (*generation == armed) arm(period, body, generation);
  });
}

}  // namespace

RepeatingShot::RepeatingShot(std::chrono::milliseconds period, std::function<void()> body)
    : period_(period),
      body_(std::make_shared<std::function<void()>>(std::move(body))),
      generation_(std::make_shared<std::uint64_t>(0)) {}

void RepeatingShot::start() {
  ++*generation_;
  running_ = true;
  arm(period_, body_, generation_);
}

void RepeatingShot::stop() {
  ++*generation_;
  running_ = false;
}

}  // namespace quillmark::app
