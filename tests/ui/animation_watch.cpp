#include "ui/animation_watch.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QTimerEvent>

#include <algorithm>
#include <cstring>

namespace quillmark::app::testing {

namespace {

// Qt's own driver's interval.
constexpr int kTickMs = 16;

bool counts_down(const QObject& object) {
  return std::strcmp(object.metaObject()->className(), "QQmlTimer") == 0 &&
         object.property("running").toBool() && object.property("interval").toInt() > 0;
}

// A Timer is held by the object it is declared in: the window, an object of the window, or an
// item, whose own QObject parent may lie outside the window (a view's row). One due at once
// fires at the next tick however far that moves the time.
void collect_held(const QObject& holder, std::vector<QPointer<const QObject>>& out) {
  for (const QObject* child : holder.children()) {
    if (counts_down(*child)) out.emplace_back(child);
    else if (!child->isQuickItemType()) collect_held(*child, out);
  }
}

void collect_in_items(const QQuickItem& item, std::vector<QPointer<const QObject>>& out) {
  collect_held(item, out);
  for (const QQuickItem* child : item.childItems()) collect_in_items(*child, out);
}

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

void AnimationWatch::hurry(const QQuickWindow* window, bool past_timers) {
  hurried_window_ = window;
  past_timers_ = past_timers;
  jobs_started_ = true;
  // The next tick, at once while hurried, looks whether it may hurry.
  if (ticks_.isActive()) start_ticks(window != nullptr);
}

qint64 AnimationWatch::elapsed() const { return isRunning() ? clock_.elapsed() + ahead_ : 0; }

void AnimationWatch::start() {
  clock_.start();
  ahead_ = 0;
  last_tick_ = 0;
  QAnimationDriver::start();
  start_ticks(!hurried_window_.isNull());
}

void AnimationWatch::start_ticks(bool hurried) {
  ticking_hurried_ = hurried;
  ticks_.start(hurried ? 0 : kTickMs, Qt::PreciseTimer, this);
}

void AnimationWatch::stop() {
  ticks_.stop();
  QAnimationDriver::stop();
}

void AnimationWatch::timerEvent(QTimerEvent* event) {
  if (event->timerId() == ticks_.timerId()) {
    const bool hurried = !hurried_window_.isNull() && (past_timers_ || !timer_counts_down());
    // A tick that comes sooner than Qt's would moves the animations' time on as far as Qt's.
    if (hurried) ahead_ += std::max<qint64>(0, last_tick_ + kTickMs - elapsed());
    last_tick_ = elapsed();
    if (hurried != ticking_hurried_) start_ticks(hurried);
    advance();
    return;
  }
  QAnimationDriver::timerEvent(event);
}

bool AnimationWatch::timer_counts_down() {
  if (jobs_started_ || jobs_timer_.isNull()) {
    jobs_started_ = false;
    counting_down_.clear();
    collect_held(*hurried_window_, counting_down_);
    collect_in_items(*hurried_window_->contentItem(), counting_down_);
  }
  std::erase_if(counting_down_, [](const QPointer<const QObject>& timer) {
    return timer.isNull() || !counts_down(*timer);
  });
  return !counting_down_.empty();
}

bool AnimationWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == jobs_timer_) {
    if (event->type() == QEvent::MetaCall) jobs_started_ = true;
    return false;
  }
  // Each is told to start its timers by a queued call, before any pause can wait on it.
  if (event->type() != QEvent::MetaCall && event->type() != QEvent::Timer) return false;
  const char* name = watched->metaObject()->className();
  if (std::strcmp(name, "QUnifiedTimer") == 0) {
    animation_timer_ = watched;
  } else if (std::strcmp(name, "QQmlAnimationTimer") == 0) {
    jobs_timer_ = watched;
    jobs_started_ = true;
    watched->installEventFilter(this);
  }
  if (!animation_timer_.isNull() && !jobs_timer_.isNull())
    QCoreApplication::instance()->removeEventFilter(this);
  return false;
}

AnimationWatch& animation_watch() {
  static AnimationWatch* watch = new AnimationWatch;
  return *watch;
}

}  // namespace quillmark::app::testing
