/*
 * Arms the work that start-up leaves to the event loop: repeated ticks, whose handles go into one
 * RepeatingTimers, and single shots, which run once and have no handle. Callbacks that show
 * something hold the window weakly and look it up when they fire, so they may outlive it. The tick
 * bodies defined here go through run_unless_busy, so a tick that meets a busy state is lost and
 * the next period tries again. Work that could delay the first drawing is passed to
 * after_first_frame.
 */
#include "app/life/launch_timers.hpp"

#include <QCoreApplication>
#include <QQuickWindow>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/scheduler.hpp"
#include "app/demo/snapshot.hpp"
#include "app/desktop/neighbour_services.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/reminders/reminder_tick.hpp"

namespace quillmark::app {

std::unique_ptr<QTimer> start_repeating(std::chrono::milliseconds period,
                                        std::function<void()> tick) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(period);
  // The connection belongs to the timer itself, so destroying the timer also destroys the tick and
  // whatever it captured.
  QObject::connect(timer.get(), &QTimer::timeout, std::move(tick));
  timer->start();
  return timer;
}

void start_single_shot(std::chrono::milliseconds delay, std::function<void()> body) {
  scheduler().single_shot(delay, std::move(body));
}

void after_first_frame(const WeakWindow& window, std::function<void()> body) {
  MainWindow* w = window.get();
  QQuickWindow* view = w != nullptr ? w->quick_window() : nullptr;
  // Without a view there is no frame to wait for, and without an application object there is no
  // receiver for the queued connection below.
  if (view == nullptr || QCoreApplication::instance() == nullptr) {
    start_single_shot(std::chrono::milliseconds{0}, std::move(body));
    return;
  }
  // Shared by the frame signal and the fallback shot: whichever comes first takes the body out,
  // and the other finds it empty and does nothing.
  auto pending = std::make_shared<std::function<void()>>(std::move(body));
  const auto once = [pending] {
    if (!*pending) return;
    // The body is taken out before it runs, so if it spins an event loop of its own and the second
    // trigger arrives meanwhile, it is not run twice.
    auto run = std::move(*pending);
    *pending = nullptr;
    run();
  };
  // Queued: the frame is finished and shown before the work starts.
  QObject::connect(
      view, &QQuickWindow::frameSwapped, QCoreApplication::instance(), once,
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  // A window that never swaps a frame gets its body from this shot, two seconds after arming.
  start_single_shot(kFirstFrameWait, once);
}

// Covers the repeated timers only; single shots already started still fire, which is why their
// bodies check the window themselves.
void RepeatingTimers::stop_all() {
  sync.reset();
  reminders.reset();
  today.reset();
  update.reset();
  photo.reset();
}

void sync_tick_body(const WeakWindow& window, AppCell& cell) {
  MainWindow* w = window.get();
  if (w == nullptr) return;
  // The state is borrowed inside the callback, so no borrow is attempted while another one is in
  // use.
  run_unless_busy(cell, [&] { sync_tick(*w, *cell.borrow_mut()); });
}

void reminders_tick_body(AppCell& cell) {
  run_unless_busy(cell, [&] { reminder_tick(*cell.borrow_mut()); });
}

void today_tick(const WeakWindow& window, AppCell& cell) {
  MainWindow* w = window.get();
  if (w == nullptr) return;
  run_unless_busy(cell, [&] {
    auto state = cell.borrow_mut();
    if (state->page == PageId::Notes) return;
    after_change(*w, *state, Changed::Clock);
  });
}

void update_tick_body(const WeakWindow& window, AppCell& cell) {
  MainWindow* w = window.get();
  if (w == nullptr) return;
  run_unless_busy(cell, [&] { check_for_update(*w, *cell.borrow_mut(), false); });
}

void arm_sync_tick(RepeatingTimers& timers, const WeakWindow& window, const AppCellRef& cell) {
  timers.sync = std::make_unique<RepeatingShot>(kSyncPeriod,
                                                [window, cell] { sync_tick_body(window, *cell); });
  timers.sync->start();
}

void arm_sync_reminders_and_today(RepeatingTimers& timers, const WeakWindow& window,
                                  const AppCellRef& cell) {
  arm_sync_tick(timers, window, cell);
  // The first check waits for the first frame: on a big planner it takes longer than drawing the
  // window, and nothing it does shows in the window.
  after_first_frame(window, [cell] { reminders_tick_body(*cell); });
  timers.reminders = start_repeating(kReminderPeriod, [cell] { reminders_tick_body(*cell); });
  timers.today = start_repeating(kTodayPeriod, [window, cell] { today_tick(window, *cell); });
}

void arm_snapshot(const WeakWindow& window, std::string path) {
  // Counted from the first frame, not from start-up: however long the window takes to appear,
  // its sheets have finished entering when the picture is taken.
  after_first_frame(window, [window, path = std::move(path)]() mutable {
    // The delay starts inside the first-frame callback, so the two waits add up: a window that
    // draws nothing is pictured about 2000 + 1500 = 3500 ms after arming.
    start_single_shot(kSnapshotDelay,
                      [window, path = std::move(path)] { write_window_snapshot(window, path); });
  });
}

void arm_launch_message(const WeakWindow& window, std::string message) {
  // A zero delay holds the message back until the event loop turns, and the window is looked up
  // only then.
  start_single_shot(std::chrono::milliseconds{0}, [window, message = std::move(message)] {
    if (MainWindow* w = window.get()) w->invoke_handle_message(QString::fromStdString(message));
  });
}

void arm_tray(const WeakWindow& window, const AppCellRef& cell) {
  // A launch to the tray hides the window as soon as the tray is there, before it draws.
  if (cell->borrow()->launch_hidden) {
    start_single_shot(std::chrono::milliseconds{0}, [window, cell] { install_tray(window, cell); });
  } else {
    after_first_frame(window, [window, cell] { install_tray(window, cell); });
  }
}

void arm_update_checks(RepeatingTimers& timers, const WeakWindow& window, const AppCellRef& cell) {
  start_single_shot(kFirstUpdateDelay, [window, cell] {
    // Unlike the repeated check, this one waits through with_state for a busy state to come free;
    // a skipped turn would cost six hours.
    with_state(window, cell, [](MainWindow& w, AppState& s) { check_for_update(w, s, false); });
  });
  timers.update =
      start_repeating(kUpdatePeriod, [window, cell] { update_tick_body(window, *cell); });
}

void arm_photo_tick(RepeatingTimers& timers, const WeakWindow& window, const AppCellRef& cell) {
  // One avatar state is shared by all ticks, carrying progress from one to the next, and it goes
  // when the timer is dropped.
  auto avatar = std::make_shared<AvatarState>();
  const PhotoDownloadStarter download = [](const std::string& address) {
    return integrations::start_profile_photo_download(address);
  };
  // At 80 ms this ticks about twelve times a second on the event loop, so a tick must stay short
  // and must not wait for the download.
  timers.photo = start_repeating(kPhotoPeriod, [window, cell, avatar, download] {
    avatar_tick(window, *cell, *avatar, download);
  });
}

}  // namespace quillmark::app
