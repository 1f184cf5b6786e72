#pragma once
// The undo toast's one offer: any feature hands it the change it just made, and the toast's
// Undo takes that change back whatever feature made it.

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

// Replaces the pending undo and drops it again 8.1 s later unless a newer one replaced it or the
// toast is held then (see on_hold_undo); `changed` is what the change being offered for undo
// touched.
void remember_undo(MainWindow& window, const AppCellRef& cell, AppState& state, UndoEntry entry,
                   Changed changed = Changed::Nothing);
// Drops the undo toast offered at `created_at`, unless a newer one replaced it or the toast is
// held.
void expire_undo(const WeakWindow& window, const AppCellRef& cell, domain::Instant created_at);
// Gives the pending undo its whole lifetime from now; an earlier time still running is dropped.
void give_undo_time(MainWindow& window, const AppCellRef& cell, AppState& state);
// The toast took (`held`) or let go of the keyboard and the pointer, both: while held its offer
// does not run out; let go, it gets its whole lifetime again.
void on_hold_undo(MainWindow& window, const AppCellRef& cell, AppState& state, bool held);
void undo(MainWindow& window, AppState& state);
void dismiss_undo(MainWindow& window, AppState& state);

}  // namespace quillmark::app
