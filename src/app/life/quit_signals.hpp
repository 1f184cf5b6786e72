#pragma once
// SIGTERM (logout, `kill`), SIGINT and SIGHUP end the program the way the tray's quit does, so
// that an edit younger than the autosave is stored first. The signal handler only writes a byte
// to a pipe; the UI thread reads it and calls the quit.

#include <QObject>

#include <expected>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace quillmark::app {

class QuitSignals {
 public:
  // One at a time: the handlers write to the pipe of the latest. `quit` runs on the UI thread.
  static std::expected<std::unique_ptr<QuitSignals>, std::string> install(
      std::function<void()> quit);
  // Gives the signals back their default action.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  QuitSignals(int read_end, int write_end, std::function<void()> quit);
  void drain();

  int read_end_;
  int write_end_;
  std::function<void()> quit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quillmark::app
