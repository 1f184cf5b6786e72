#include "ui/animation_watch.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>

#include <cstring>

namespace quillmark::app::testing {

namespace {

// Qt's own driver's interval.
constexpr int kTickMs = 16;

}  // namespace

AnimationWatch::AnimationWatch() {
  QCoreApplication::instance()->installEventFilter(this);
  install();
}

AnimationWatch::~AnimationWatch() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

std::optional<int> AnimationWatch::next_pause_end() const {
  if (animation_timer_.isNull()) return std::nullopt;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  std::optional<int> soonest;
  for (const auto& timer : dispatcher->registeredTimers(animation_timer_.data())) {
    const int left = dispatcher->remainingTime(timer.timerId);
    if (left >= 0 && (!soonest || left < *soonest)) soonest = left;
  }
  return soonest;
}

void AnimationWatch::start() {
  QAnimationDriver::start();
  ticks_.start(kTickMs, Qt::PreciseTimer, this);
}

void AnimationWatch::stop() {
  ticks_.stop();
  QAnimationDriver::stop();
}

void AnimationWatch::timerEvent(QTimerEvent* event) {
  if (event->timerId() == ticks_.timerId()) {
    advance();
    return;
  }
  QAnimationDriver::timerEvent(event);
}

bool AnimationWatch::eventFilter(QObject* watched, QEvent* event) {
  // It is told to start its timers by a queued call, before any pause can wait on it.
  if ((event->type() == QEvent::MetaCall || event->type() == QEvent::Timer) &&
      std::strcmp(watched->metaObject()->className(), "QUnifiedTimer") == 0) {
    animation_timer_ = watched;
    QCoreApplication::instance()->removeEventFilter(this);
  }
  return false;
}

AnimationWatch& animation_watch() {
  static AnimationWatch* watch = new AnimationWatch;
  return *watch;
}

}  // namespace quillmark::app::testing
