#pragma once
// What is due to move the window next: whether an animation runs, and when the next pause (a QML
// Timer, a PauseAnimation) ends. The window tests' animations are driven through this driver, as
// Qt's own drives them: a tick every 16 ms of the event loop's precise timers, in real time; while
// hurried, a tick as soon as the event loop is free, each one 16 ms of the animations' time on.
// A QML Timer counts down in the animations' time while one runs (alone, in real time): while a
// Timer of the hurried window counts down, the ticks keep Qt's pace, so that every Timer keeps
// its real time.

#include <QAbstractAnimation>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>

#include <optional>
#include <vector>

namespace quillmark::app::testing {

class AnimationWatch : public QAnimationDriver {
 public:
  AnimationWatch();
  ~AnimationWatch() override;

  // Milliseconds until the soonest pause ends, while only pauses run (a running animation steps
  // them itself); nothing when none is waiting.
  std::optional<int> next_pause_end() const;

  // Has the animations step on without waiting out their real time, for a wait on `window` that
  // needs only their ends (its QML Timers and lone pauses still take theirs); null: no more.
  // `past_timers`: they step on even while a Timer counts down, in their time: for a motion that
  // restarts every Timer it meets at each of its steps, none of which can end before it does.
  void hurry(const QQuickWindow* window, bool past_timers = false);

  qint64 elapsed() const override;

 protected:
  void start() override;
  void stop() override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start_ticks(bool hurried);
  bool timer_counts_down();

  QBasicTimer ticks_;
  QPointer<const QQuickWindow> hurried_window_;
  bool past_timers_ = false;
  QElapsedTimer clock_;
  // How far the animations' time has run ahead of the real since the driver started.
  qint64 ahead_ = 0;
  qint64 last_tick_ = 0;
  bool ticking_hurried_ = false;
  // Qt's one timer of animations on this thread, which waits out a time when only pauses run.
  // Its class is private: it is known by name as the first event reaches it.
  QPointer<QObject> animation_timer_;
  // QML's timer of animations, told to start each animation or Timer started (by a queued call,
  // before it first steps it): the Timers counting down are looked for again after one has.
  QPointer<QObject> jobs_timer_;
  bool jobs_started_ = true;
  std::vector<QPointer<const QObject>> counting_down_;
};

// The watch every window test's animations run through, installed with the application.
AnimationWatch& animation_watch();

// Hurries the watch for a window for as long as it lives.
class Hurried {
 public:
  Hurried(AnimationWatch& watch, const QQuickWindow& window, bool past_timers = false)
      : watch_(watch) {
    watch_.hurry(&window, past_timers);
  }
  ~Hurried() { watch_.hurry(nullptr); }
  Hurried(const Hurried&) = delete;
  Hurried& operator=(const Hurried&) = delete;

 private:
  AnimationWatch& watch_;
};

}  // namespace quillmark::app::testing
