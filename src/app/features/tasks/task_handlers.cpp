#include "app/features/tasks/task_handlers.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>


#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/features/tasks/planning_examples.hpp"
#include "app/shared/undo_memory.hpp"
#include "domain/planning/personal_planning.hpp"
#include "domain/planning/study_blocks.hpp"
#include "domain/tasks/recurrence.hpp"

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kCompletionDelay{650};

// What completing an open task teaches: the example to append (with the list it goes after)
// and the study blocks once their pending ones are skipped.
struct Learning {
  std::optional<domain::Json> examples;
  std::optional<std::string> examples_text;  // in place of `examples`, the stored text kept
  std::optional<domain::Json> blocks;
};

Learning learn_from(AppState& state, const domain::TaskItem& task, domain::Instant now) {
  Learning out;
  auto kept = read_kept_examples(state.store);
  const auto example = domain::personal_planning::completion_example(
      task, state.planner.tasks, state.planner.study_sessions, kept.examples, local_today(), now,
      [](domain::Instant ms) { return clock::local_from_ms(ms).date; });
  if (example) {
    if (kept.appendable) {
      out.examples = domain::planning::append_training_example(
          kept.appendable->is_null() ? nullptr : &*kept.appendable, *example);
    } else if (kept.array_text) {
      out.examples_text = text_with_example(
          *kept.array_text, domain::planning::training_example_json(*example));
    }
    if (!out.examples && !out.examples_text) {
      // Writing a list without the examples that could not be read would lose them.
      std::fputs(
          "QuillMark storage error: the kept planning examples could not be read; "
          "this completion is not added to them\n",
          stderr);
    }
  }
  auto stored_blocks = stored_list(state, kStudyBlocksKey);
  if (!stored_blocks) {
    report_storage_error(stored_blocks.error());
    return out;
  }
  auto blocks = domain::study_scheduler::blocks_from(*stored_blocks);
  bool skipped = false;
  for (auto& b : blocks) {
    if (b.assignment_id == task.id &&
        b.status == domain::study_scheduler::StudyBlockStatus::PENDING) {
      b.status = domain::study_scheduler::StudyBlockStatus::SKIPPED;
      skipped = true;
    }
  }
  if (skipped) out.blocks = domain::study_scheduler::blocks_json(blocks, *stored_blocks);
  return out;
}

}  // namespace

std::expected<void, storage::StorageError> complete_task_and_learn(AppState& state,
                                                                   const std::string& id) {
  const auto now = now_ms();
  const domain::TaskItem* task = state.planner.find_task(id);
  // Completing it again would stamp a new completion time and add its next occurrence twice.
  if (task == nullptr || task->done || task->deleted_at) return {};
  const Learning learning = learn_from(state, *task, now);
  const std::optional<domain::TaskItem> next =
      domain::next_occurrence(*task, state.planner.tasks, new_record_id());

  auto written = state.store.write_transaction([&]() -> storage::Result<void> {
    auto completed = state.store.tasks().complete(id, next, now);
    if (!completed) return std::unexpected(completed.error());
    if (!*completed) return {};
    // Learned only from a completion that is being stored, in its transaction.
    if (learning.examples) {
      if (auto saved = state.store.kept().save(kTrainingExamplesKey, *learning.examples, now);
          !saved) {
        return saved;
      }
    } else if (learning.examples_text) {
      if (auto saved =
              state.store.kept().save_text(kTrainingExamplesKey, *learning.examples_text, now);
          !saved) {
        return saved;
      }
    }
    if (learning.blocks) {
      if (auto saved = state.store.kept().save(kStudyBlocksKey, *learning.blocks, now); !saved) {
        return saved;
      }
    }
    return {};
  });
  return written;
}

void on_complete_task_soon(MainWindow& window, const AppCellRef& cell, AppState& state,
                           const std::string& id) {
  // A second click while the first waits would complete it twice, and would take the "Done!"
  // moment away from another task that is finishing now.
  if (std::find(state.completing_tasks.begin(), state.completing_tasks.end(), id) !=
      state.completing_tasks.end()) {
    return;
  }
  window.set_completing_task_id(QString::fromStdString(id));
  state.completing_tasks.push_back(id);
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
  MainWindow* w = window.get();
  // Only the task still showing its "Done!" moment gives it up; a later click owns it now.
  const auto release = [w, &id] {
    if (w != nullptr && w->get_completing_task_id() == QString::fromStdString(id)) {
      w->set_completing_task_id(QString());
    }
  };
  // Deleted or finished elsewhere while it waited: nothing to stamp, nothing to announce.
  const domain::TaskItem* waited = state->planner.find_task(id);
  if (waited == nullptr || waited->done || waited->deleted_at) {
    release();
    return;
  }
  std::string message;
  UndoKind kind = UndoKind::TaskCompleted;
  if (auto done = complete_task_and_learn(*state, id); !done) {
    report_storage_error(done.error());
    // Never "done" with an undo for a completion that was not saved.
    message = "Could not complete this task: " + done.error().message();
    kind = UndoKind::Failed;
  } else {
    const auto* task = state->planner.find_task(id);
    message = (task != nullptr ? task->title : std::string("Task")) + " done";
  }
  if (w == nullptr) return;
  release();
  remember_undo(*w, cell, *state, UndoEntry{id, message, now_ms(), kind}, Changed::Tasks);
}

void on_toggle_task_done(MainWindow& window, AppState& state, const std::string& id) {
  if (auto reopened = state.store.tasks().set_done(id, false, now_ms()); !reopened) {
    report_storage_error(reopened.error());
  }
  after_change(window, state, Changed::Tasks);
}

void save_list_choices(AppState& state) {
  const auto text = state.list_choices.to_json();
  if (auto saved = state.store.device_settings().save(domain::kListChoicesSetting, text); !saved) {
    report_storage_error(saved.error());
    return;
  }
  state.tasks_view = text;
}

void on_task_list_choice(MainWindow& window, AppState& state, const std::string& key,
                         const std::string& value) {
  auto& choices = state.list_choices;
  if (key == "layout") {
    choices.widgets = value == "widgets";
  } else if (key == "group") {
    choices.by_class = value == "class";
  } else if (key == "kind") {
    choices.kind = value.empty() ? std::nullopt
                                 : std::optional<domain::TaskKind>(domain::parse_task_kind(value));
  } else if (key == "archived") {
    choices.include_archived = !choices.include_archived;
  } else if (key == "subject") {
    choices.subject = value.empty() ? std::nullopt : std::optional<std::string>(value);
  }
  save_list_choices(state);
  after_change(window, state, Changed::TaskList);
}

void on_clear_task_filters(MainWindow& window, AppState& state) {
  auto& choices = state.list_choices;
  choices.subject.reset();
  choices.kind.reset();
  choices.include_archived = true;
  save_list_choices(state);
  after_change(window, state, Changed::TaskList);
}

void on_task_list_show(MainWindow& window, AppState& state, const std::string& tab) {
  state.list_choices.tab = tab == "all"    ? domain::TaskTab::All
                           : tab == "done" ? domain::TaskTab::Done
                                           : domain::TaskTab::Open;
  save_list_choices(state);
  after_change(window, state, Changed::TaskList);
}

void on_defer_item(AppState& state, const std::string& id) {
  if (!id.empty()) state.later_ids.insert(id);
}

}  // namespace quillmark::app
