#pragma once
// Qt's X11 platform ends the process with exit() when the connection to the display breaks (at
// logout the X server can go before any signal comes), so neither the quit nor the end of the
// event loop runs. While an ExitFlush is installed, such an exit on the thread that installed it
// first runs its work: storing what the student typed and finishing what was pending.

#include <functional>

namespace quillmark::app {

class ExitFlush {
 public:
  // One at a time; `work` runs at most once, and never after the ExitFlush is gone.
  explicit ExitFlush(std::function<void()> work);
  ~ExitFlush();
  ExitFlush(const ExitFlush&) = delete;
  ExitFlush& operator=(const ExitFlush&) = delete;
};

}  // namespace quillmark::app
