/*
 * Carries actions from the window into the stored planner and back onto the screen. Ticking a task
 * puts its id in completing_tasks; a timer later stores the completion, reloads the planner and
 * sets an undo entry, which a second timer clears. Note edits collect in note_draft until a
 * restartable timer saves them. finish_pending_work does the waiting saves at once, and a
 * completion timer that fires after it finds its id gone. The delayed completion and undo steps
 * borrow the state themselves, so they go through when_state_free.
 */
#include "app/planner_handlers.hpp"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>

#include "app/clock.hpp"
#include "app/view_models.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

constexpr int kCompletionDelayMs = 650;
constexpr int kUndoLifetimeMs = 8100;
constexpr int kNoteSaveDelayMs = 500;

void single_shot(int ms, std::function<void()> body) {
  // Without an application object the body is dropped, not run at once. A ticked task then stays
  // in completing_tasks until finish_pending_work stores it.
  if (QCoreApplication::instance() == nullptr) return;
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(body));
}

// The pointer leads into planner.tasks and dangles as soon as reload_all replaces the planner; use
// it before the next reload.
const domain::TaskItem* find_task(const storage::PlannerData& planner, const std::string& id) {
  const auto it = std::find_if(planner.tasks.begin(), planner.tasks.end(),
                               [&](const domain::TaskItem& t) { return t.id == id; });
  return it == planner.tasks.end() ? nullptr : &*it;
}

void reload_or_report(AppState& state) {
  if (auto loaded = reload_all(state); !loaded) report_storage_error(loaded.error());
}

}  // namespace

std::expected<void, storage::StorageError> reload_all(AppState& state) {
  auto loaded = state.store.load_all();
  if (!loaded) return std::unexpected(loaded.error());
  // Assigned only after the whole load has succeeded, so a failure leaves the earlier planner on
  // screen.
  state.planner = std::move(*loaded);
  return {};
}

void load_view_settings(AppState& state) {
  const auto read = [&](std::string_view key, std::optional<std::string>& into) {
    auto value = state.store.device_settings().get(key);
    // On a read error the field keeps the value it had, and the other setting is still read.
    if (!value) return report_storage_error(value.error());
    into = std::move(*value);
  };
  read("notes.layout", state.notes_layout);
  read("tasks.view", state.tasks_view);
}

void reset_drafts(MainWindow& window, AppState& state, DraftAction action, PageId page) {
  switch (action) {
    case DraftAction::GoToPage:
      state.page = page;
      state.sheet = SheetId::None;
      // Settings opens without the section left over from an earlier visit.
      if (page == PageId::Settings) state.settings_section.clear();
      break;
    case DraftAction::NewMenu:
      state.sheet = SheetId::NewMenu;
      break;
    case DraftAction::QuickAdd:
      state.sheet = SheetId::QuickAddSheet;
      break;
    case DraftAction::TaskForm:
      state.sheet = SheetId::TaskFormSheet;
      break;
    case DraftAction::ClassForm:
      state.sheet = SheetId::ClassFormSheet;
      break;
    case DraftAction::GradeForm:
      state.sheet = SheetId::AddGradeSheet;
      break;
    case DraftAction::CloseSheet:
      state.sheet = SheetId::None;
      break;
  }
  // The refreshes come after the switch, so that they see the new page and sheet in the state.
  refresh_new_menu(window, state);
  if (action == DraftAction::GoToPage && page == PageId::Settings) {
    refresh_settings_models(window, state);
  }
}

std::expected<void, storage::StorageError> complete_task_and_learn(AppState& state, const std::string& id) {
  if (auto done = state.store.tasks().set_done(id, true, now_ms()); !done) {
    return std::unexpected(done.error());
  }
  // The completion is saved; a failed reload only leaves the screen a step behind.
  if (auto reloaded = reload_all(state); !reloaded) report_storage_error(reloaded.error());
  return {};
}

void on_complete_task_soon(MainWindow& window, const AppCellRef& cell, AppState& state,
                           const std::string& id) {
  window.set_completing_task_id(QString::fromStdString(id));
  // A second tick of a waiting task adds no second entry. It does start another timer, but the
  // first one to fire removes the id and the later one returns early.
  if (std::find(state.completing_tasks.begin(), state.completing_tasks.end(), id) ==
      state.completing_tasks.end()) {
    state.completing_tasks.push_back(id);
  }
  // The window is held weakly but the cell strongly: the state stays alive until the timer has
  // run, and the completion is stored even if the window has closed.
  single_shot(kCompletionDelayMs, [weak = WeakWindow(&window), cell, id] {
    when_state_free(cell, [weak, cell, id] { defer_task_completion(weak, cell, id); });
  });
}

void defer_task_completion(const WeakWindow& window, const AppCellRef& cell, std::string id) {
  std::string message;
  UndoKind kind = UndoKind::TaskCompleted;
  {
    // This borrow ends with the block, before the window is touched; a new one is taken further
    // down for the undo entry.
    auto state = cell->borrow_mut();
    auto& waiting = state->completing_tasks;
    const auto it = std::find(waiting.begin(), waiting.end(), id);
    // Finished already, on the way to quitting.
    if (it == waiting.end()) return;
    // Removed before the write, so a completion that fails is reported once and not tried again by
    // finish_pending_work.
    waiting.erase(it);
    if (auto done = complete_task_and_learn(*state, id); !done) {
      report_storage_error(done.error());
      // Never "done" with an undo for a completion that was not saved.
      message = "Could not complete this task: " + done.error().message();
      kind = UndoKind::Failed;
    } else {
      // Looked up after the reload, since a pointer taken earlier would dangle. A task called
      // "Essay" gives "Essay done"; one no longer in the planner gives "Task done".
      const auto* task = find_task(state->planner, id);
      message = (task != nullptr ? task->title : std::string("Task")) + " done";
    }
  }
  MainWindow* w = window.get();
  if (w == nullptr) return;
  w->set_completing_task_id(QString());
  auto state = cell->borrow_mut();
  remember_undo(*w, cell, *state, UndoEntry{id, message, now_ms(), kind});
}

void remember_undo(MainWindow& window, const AppCellRef& cell, AppState& state, UndoEntry entry) {
  // Copied before the entry is moved away; it is the mark by which the timer recognises its own
  // entry.
  const auto created_at = entry.created_at;
  state.pending_undo = std::move(entry);
  build_today_models(window, state);
  single_shot(kUndoLifetimeMs, [weak = WeakWindow(&window), cell, created_at] {
    when_state_free(cell, [weak, cell, created_at] { defer_today_refresh(weak, cell, created_at); });
  });
}

void defer_today_refresh(const WeakWindow& window, const AppCellRef& cell,
                         domain::Instant created_at) {
  auto state = cell->borrow_mut();
  // An older timer must not clear a newer entry. With entries made at 1000 and 5000 ms, the first
  // timer fires near 9100, finds 5000 and leaves it; the second clears it near 13100.
  if (!state->pending_undo || state->pending_undo->created_at != created_at) return;
  state->pending_undo.reset();
  if (MainWindow* w = window.get()) build_today_models(*w, *state);
}

void undo(MainWindow& window, AppState& state) {
  if (!state.pending_undo) return;
  // Taken out of the state first, so a second undo finds nothing to do, even when the write below
  // fails.
  const UndoEntry entry = *std::exchange(state.pending_undo, std::nullopt);
  // A Failed entry stands for a completion that was never stored, so there is nothing to reverse
  // and only the message goes away.
  if (entry.kind == UndoKind::TaskCompleted) {
    if (auto undone = state.store.tasks().set_done(entry.id, false, now_ms()); !undone) {
      report_storage_error(undone.error());
    }
  }
  // Runs after a failed write too, so the screen shows what the database holds.
  reload_or_report(state);
  build_today_models(window, state);
}

// Drops the entry without touching the stored completion. The undo timer may still fire, but then
// finds no entry.
void dismiss_undo(MainWindow& window, AppState& state) {
  state.pending_undo.reset();
  reload_or_report(state);
  build_today_models(window, state);
}

void open_note(AppState& state, std::size_t index, bool reading) {
  // at() throws std::out_of_range when the index is past the end of the loaded notes.
  const auto& note = state.planner.notes.at(index);
  state.open_note_id = note.id;
  // A copy: typing changes only the draft, and the list keeps the stored text that save_open_note
  // compares against. A draft already held is replaced here without being written.
  state.note_draft = note;
  state.note_reading = reading;
}

void note_field_edited(const WeakWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& key, const QString& value) {
  if (!state.note_draft) return;
  if (key == u"title") {
    state.note_draft->title = value.toStdString();
  } else if (key == u"body") {
    state.note_draft->body = value.toStdString();
  } else {
    // An unknown key changes nothing and must not start or extend the save delay.
    return;
  }
  // Built and connected on the first edit only; connecting again on later edits would save once
  // per connection.
  if (!state.note_save_timer) {
    state.note_save_timer = std::make_unique<QTimer>();
    state.note_save_timer->setSingleShot(true);
    state.note_save_timer->setInterval(kNoteSaveDelayMs);
    // The timer lives in the state, so it holds the cell weakly.
    QObject::connect(state.note_save_timer.get(), &QTimer::timeout,
                     [window, weak_cell = std::weak_ptr<AppCell>(cell)] {
      const auto cell = weak_cell.lock();
      if (!cell) return;
      with_state(window, cell, [](MainWindow& w, AppState& s) {
        if (auto saved = save_open_note(s); !saved) report_storage_error(saved.error());
        refresh_home_models(w, s);
      });
    });
  }
  // start() on a running timer begins the delay anew: edits at 0, 300 and 700 ms lead to one save
  // at about 1200 ms.
  state.note_save_timer->start();
}

std::expected<bool, storage::StorageError> save_open_note(AppState& state) {
  if (!state.note_draft) return false;
  auto& draft = *state.note_draft;
  auto& notes = state.planner.notes;
  const auto stored = std::find_if(notes.begin(), notes.end(),
                                   [&](const domain::Note& n) { return n.id == draft.id; });
  // A draft whose id is not in the list is a new note. One that is in the list may be emptied and
  // still saved, as the blank test applies to new notes only.
  if (stored == notes.end()) {
    const auto blank = [](const std::string& s) {
      return s.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    if (blank(draft.title) && blank(draft.body)) return false;
  } else if (*stored == draft) {
    return false;
  }
  const auto now = now_ms();
  // The new time goes on a copy first. If the save fails, the draft and the list stay as they
  // were, still differ, and the next call tries again.
  auto written = draft;
  written.updated_at = now;
  if (auto saved = state.store.notes().save(written); !saved) return std::unexpected(saved.error());
  draft.updated_at = now;
  if (stored == notes.end()) {
    // The list runs newest first. The insertion invalidates `stored`, which is not used after it.
    notes.insert(notes.begin(), draft);
  } else {
    *stored = draft;
  }
  return true;
}

void finish_pending_work(AppState& state) {
  // Stopped first, so the timer does not fire later for an edit that is saved here.
  if (state.note_save_timer) state.note_save_timer->stop();
  if (auto saved = save_open_note(state); !saved) report_storage_error(saved.error());
  // The list is emptied before the writes, so completion timers still running find no id and do
  // nothing. A failed write is reported and the remaining tasks still get their turn.
  const auto waiting = std::exchange(state.completing_tasks, {});
  for (const auto& id : waiting) {
    if (auto done = complete_task_and_learn(state, id); !done) report_storage_error(done.error());
  }
}

}  // namespace quillmark::app
