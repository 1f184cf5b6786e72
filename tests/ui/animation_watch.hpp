#pragma once
// What is due to move the window next: whether an animation runs, and when the next pause (a QML
// Timer, a PauseAnimation) ends. The window tests' animations are driven through this driver, as
// Qt's own drives them: a tick every 16 ms of the event loop's precise timers, in real time.

#include <QAbstractAnimation>
#include <QBasicTimer>
#include <QPointer>

#include <optional>

namespace quillmark::app::testing {

class AnimationWatch : public QAnimationDriver {
 public:
  AnimationWatch();
  ~AnimationWatch() override;

  // Milliseconds until the soonest pause ends, while only pauses run (a running animation steps
  // them itself); nothing when none is waiting.
  std::optional<int> next_pause_end() const;

 protected:
  void start() override;
  void stop() override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QBasicTimer ticks_;
  // Qt's one timer of animations on this thread, which waits out a time when only pauses run.
  // Its class is private: it is known by name as the first event reaches it.
  QPointer<QObject> animation_timer_;
};

// The watch every window test's animations run through, installed with the application.
AnimationWatch& animation_watch();

}  // namespace quillmark::app::testing
