#pragma once
// A repeated timer on the injectable scheduler: while started, runs its body every period, the
// first time one period after start(). Created stopped; stop() and dropping it cancel the shots
// already armed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace quillmark::app {

class RepeatingShot {
 public:
  RepeatingShot(std::chrono::milliseconds period, std::function<void()> body);
  ~RepeatingShot() { stop(); }
  RepeatingShot(const RepeatingShot&) = delete;
  RepeatingShot& operator=(const RepeatingShot&) = delete;

  // Restarts the period; a running timer's pending shot is superseded.
  void start();
  void stop();
  bool running() const { return running_; }

 private:
  std::chrono::milliseconds period_;
  std::shared_ptr<std::function<void()>> body_;
  // Bumped by every start() and stop(); a shot runs, and re-arms, only if it still matches.
  std::shared_ptr<std::uint64_t> generation_;
  bool running_ = false;
};

}  // namespace quillmark::app
