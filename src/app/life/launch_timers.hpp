#pragma once
// The timers start-up arms: repeated ticks that skip a busy state rather than wait for it, and
// single shots for the snapshot, the launch link, the tray and the first update check.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QTimer>

#include "app/desktop/avatar.hpp"
#include "app/core/handler_support.hpp"
#include "app/core/repeating_shot.hpp"

namespace quillmark::app {

// A repeated timer running `tick` every `period`, the first time one period after it starts.
// Dropping the handle stops it.
std::unique_ptr<QTimer> start_repeating(std::chrono::milliseconds period,
                                        std::function<void()> tick);
// A single shot after `delay` on the event loop; no handle.
void start_single_shot(std::chrono::milliseconds delay, std::function<void()> body);
// `body` once, on the event loop after the window's first frame: work the first frame does not
// need waits for it. Without a view it runs on the loop's next turn, and a window that draws
// nothing (minimised from the start) gets it after kFirstFrameWait.
void after_first_frame(const WeakWindow& window, std::function<void()> body);

// The five repeated timers, kept by start-up until the event loop ends.
struct RepeatingTimers {
  // On the injectable scheduler, so tests drive the sync rhythm without sleeping.
  std::unique_ptr<RepeatingShot> sync;
  std::unique_ptr<QTimer> reminders;
  std::unique_ptr<QTimer> today;
  std::unique_ptr<QTimer> update;
  std::unique_ptr<QTimer> photo;
  void stop_all();
};

inline constexpr std::chrono::milliseconds kSyncPeriod{800};
inline constexpr std::chrono::milliseconds kReminderPeriod{30'000};
inline constexpr std::chrono::milliseconds kTodayPeriod{30'000};
inline constexpr std::chrono::milliseconds kSnapshotDelay{1'500};
inline constexpr std::chrono::milliseconds kFirstUpdateDelay{5'000};
inline constexpr std::chrono::milliseconds kUpdatePeriod{6 * 3600 * 1000};
inline constexpr std::chrono::milliseconds kPhotoPeriod{80};
inline constexpr std::chrono::milliseconds kFirstFrameWait{2'000};

// The tick bodies. Each does nothing when the window is gone or the state is in use.
void sync_tick_body(const WeakWindow& window, AppCell& cell);
void reminders_tick_body(AppCell& cell);
// Rebuilds Today, except while the Notes page is shown.
void today_tick(const WeakWindow& window, AppCell& cell);
void update_tick_body(const WeakWindow& window, AppCell& cell);

// Arming, in start-up's order.
void arm_sync_tick(RepeatingTimers& timers, const WeakWindow& window, const AppCellRef& cell);
void arm_sync_reminders_and_today(RepeatingTimers& timers, const WeakWindow& window,
                                  const AppCellRef& cell);
// The snapshot, kSnapshotDelay after the window's first frame.
void arm_snapshot(const WeakWindow& window, std::string path);
void arm_launch_message(const WeakWindow& window, std::string message);
void arm_tray(const WeakWindow& window, const AppCellRef& cell);
void arm_update_checks(RepeatingTimers& timers, const WeakWindow& window, const AppCellRef& cell);
void arm_photo_tick(RepeatingTimers& timers, const WeakWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
