#include "app/features/tasks/task_handlers.hpp"

#include <algorithm>
#include <chrono>

#include "app/clock.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/scheduler.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kCompletionDelay{650};

const domain::TaskItem* find_task(const storage::PlannerData& planner, const std::string& id) {
  const auto it = std::find_if(planner.tasks.begin(), planner.tasks.end(),
                               [&](const domain::TaskItem& t) { return t.id == id; });
  return it == planner.tasks.end() ? nullptr : &*it;
}

}  // namespace

std::expected<void, storage::StorageError> complete_task_and_learn(AppState& state,
                                                                   const std::string& id) {
  if (auto done = state.store.tasks().set_done(id, true, now_ms()); !done) {
    return std::unexpected(done.error());
  }
  return {};
}

void on_complete_task_soon(MainWindow& window, const AppCellRef& cell, AppState& state,
                           const std::string& id) {
  window.set_completing_task_id(QString::fromStdString(id));
  if (std::find(state.completing_tasks.begin(), state.completing_tasks.end(), id) ==
      state.completing_tasks.end()) {
    state.completing_tasks.push_back(id);
  }
  scheduler().single_shot(kCompletionDelay, [weak = WeakWindow(&window), cell, id] {
    when_state_free(cell, [weak, cell, id] { defer_task_completion(weak, cell, id); });
  });
}

void defer_task_completion(const WeakWindow& window, const AppCellRef& cell, std::string id) {
  auto state = cell->borrow_mut();
  auto& waiting = state->completing_tasks;
  const auto it = std::find(waiting.begin(), waiting.end(), id);
  // Finished already, on the way to quitting.
  if (it == waiting.end()) return;
  waiting.erase(it);
  std::string message;
  UndoKind kind = UndoKind::TaskCompleted;
  if (auto done = complete_task_and_learn(*state, id); !done) {
    report_storage_error(done.error());
    // Never "done" with an undo for a completion that was not saved.
    message = "Could not complete this task: " + done.error().message();
    kind = UndoKind::Failed;
  } else {
    const auto* task = find_task(state->planner, id);
    message = (task != nullptr ? task->title : std::string("Task")) + " done";
  }
  MainWindow* w = window.get();
  if (w == nullptr) return;
  w->set_completing_task_id(QString());
  remember_undo(*w, cell, *state, UndoEntry{id, message, now_ms(), kind}, Changed::Tasks);
}

}  // namespace quillmark::app
