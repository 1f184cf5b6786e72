/*
 * Keeps a single undo offer in the state and lets it run out by timer. Timers are never cancelled:
 * each carries the number the hold counter had when it started, and one whose number is no longer
 * current does nothing. A new offer, a hold and a release all raise that counter, which is how
 * they outdate the timers before them.
 */
#include "app/shared/undo_memory.hpp"

#include <chrono>

#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kUndoLifetime{8100};

}  // namespace

void remember_undo(MainWindow& window, const AppCellRef& cell, AppState& state, UndoEntry entry,
                   Changed changed) {
  state.pending_undo = std::move(entry);
  ++state.undo_hold.offers;
  after_change(window, state, changed | Changed::Undo);
  give_undo_time(window, cell, state);
}

void expire_undo(const WeakWindow& window, const AppCellRef& cell, domain::Instant created_at) {
  auto state = cell->borrow_mut();
  if (!state->pending_undo || state->pending_undo->created_at != created_at ||
      state->undo_hold.held)
    return;
  state->pending_undo.reset();
  if (MainWindow* w = window.get()) after_change(*w, *state, Changed::Undo);
}

void give_undo_time(MainWindow& window, const AppCellRef& cell, AppState& state) {
  if (!state.pending_undo) return;
  const auto created_at = state.pending_undo->created_at;
  const auto time = ++state.undo_hold.time;
  // Offered at 0 ms the timer carries 1; a hold at 3000 makes the count 2 and a release at 5000
  // makes it 3. The timer firing at 8100 still carries 1 and is ignored, and the one firing at
  // 13100 drops the offer.
  scheduler().single_shot(kUndoLifetime, [weak = WeakWindow(&window), cell, created_at, time] {
    when_state_free(cell, [weak, cell, created_at, time] {
      // A later time (the toast held and let go since) runs on its own.
      if (cell->borrow()->undo_hold.time == time) expire_undo(weak, cell, created_at);
    });
  });
}

void on_hold_undo(MainWindow& window, const AppCellRef& cell, AppState& state, bool held) {
  if (state.undo_hold.held == held) return;
  state.undo_hold.held = held;
  if (held) {
    ++state.undo_hold.time;  // the running time stops
  } else {
    give_undo_time(window, cell, state);
  }
}

void undo(MainWindow& window, AppState& state) {
  if (!state.pending_undo) return;
  // Taken out of the state before anything is restored, so a second undo finds no offer, and a
  // failed restore does not bring it back.
  const UndoEntry entry = *std::exchange(state.pending_undo, std::nullopt);
  const auto now = now_ms();
  storage::Result<void> undone;
  switch (entry.kind) {
    case UndoKind::TaskCompleted:
      if (auto reopened = state.store.tasks().set_done(entry.id, false, now); !reopened) {
        undone = std::unexpected(reopened.error());
      }
      break;
    case UndoKind::TaskDeleted: undone = state.store.tasks().restore(entry.id, now); break;
    case UndoKind::NoteDeleted: undone = state.store.notes().restore(entry.id, now); break;
    case UndoKind::GradeDeleted: undone = state.store.grades().restore(entry.id, now); break;
    case UndoKind::ClassDeleted: undone = state.store.classes().restore(entry.id, now); break;
    case UndoKind::Nothing:
    case UndoKind::Failed: break;
  }
  if (!undone) report_storage_error(undone.error());
  after_change(window, state, kStored | Changed::Undo);
}

void dismiss_undo(MainWindow& window, AppState& state) {
  state.pending_undo.reset();
  after_change(window, state, Changed::Undo);
}

}  // namespace quillmark::app
