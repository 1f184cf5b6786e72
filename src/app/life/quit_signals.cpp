/*
 * Turns termination signals into an ordinary call on the event loop through a pipe. The handler
 * finds the write end in a global atomic, and a socket notifier on the read end runs drain, which
 * calls the stored function. Setup publishes the pipe before the handlers, and teardown removes
 * the handlers before the pipe.
 */
#include "app/life/quit_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <QSocketNotifier>

namespace quillmark::app {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_write_end{-1};

// Async-signal-safe: one write to a non-blocking pipe, errno kept for the interrupted code.
void on_quit_signal(int) {
  const int saved = errno;
  const int fd = g_write_end.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 1;
    (void)!::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

std::expected<std::unique_ptr<QuitSignals>, std::string> QuitSignals::install(
    std::function<void()> quit) {
  int ends[2];
  // Non-blocking on both ends: a full pipe cannot stall the handler, and drain's loop ends once
  // the pipe is empty.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return std::unexpected(std::strerror(errno));
  std::unique_ptr<QuitSignals> installed(new QuitSignals(ends[0], ends[1], std::move(quit)));
  g_write_end.store(ends[1]);
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : kQuitSignals) {
    // On failure the destructor of `installed` runs, which resets all three signals and closes
    // both ends.
    if (::sigaction(signal_number, &action, nullptr) != 0) {
      return std::unexpected(std::strerror(errno));
    }
  }
  return installed;
}

QuitSignals::QuitSignals(int read_end, int write_end, std::function<void()> quit)
    : read_end_(read_end),
      write_end_(write_end),
      quit_(std::move(quit)),
      notifier_(std::make_unique<QSocketNotifier>(read_end, QSocketNotifier::Read)) {
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { drain(); });
}

QuitSignals::~QuitSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kQuitSignals) (void)::sigaction(signal_number, &action, nullptr);
  int expected = write_end_;
  // Cleared only while it still holds this object's write end; a descriptor stored by a later
  // install stays.
  g_write_end.compare_exchange_strong(expected, -1);
  // The notifier goes before its descriptor is closed, so it never watches a closed one.
  notifier_.reset();
  ::close(read_end_);
  ::close(write_end_);
}

void QuitSignals::drain() {
  // Three signals leave three bytes: one read takes them, the next finds nothing, and quit_ runs
  // once.
  char bytes[64];
  bool signalled = false;
  while (::read(read_end_, bytes, sizeof bytes) > 0) signalled = true;
  // Several signals in a row ask for one quit.
  if (signalled && quit_) quit_();
}

}  // namespace quillmark::app
