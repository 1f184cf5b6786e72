#include "app/features/capture/capture_handlers.hpp"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include <QUuid>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/capture/capture_actions.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/capture/panel.hpp"
#include "domain/classes/meetings.hpp"

namespace quillmark::app {

namespace cap = domain::capture;

namespace {

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// The class whose meeting ended in the last half hour, among the active classes.
std::optional<std::string> class_just_ended(const AppState& state) {
  std::vector<domain::Meeting> meetings;
  for (const auto& c : state.planner.classes) {
    if (c.archived || c.deleted_at) continue;
    for (const auto& m : domain::class_meetings(c)) meetings.push_back(m);
  }
  const auto ended = domain::just_ended(meetings, local_now());
  if (!ended) return std::nullopt;
  return ended->class_item->id;
}

void close_capture(AppState& state) {
  state.capture.reset();
  state.sheet = SheetId::None;
}

}  // namespace

bool month_first_here() {
  return cap::month_first_from_locale(environment("LC_ALL"), environment("LANG"));
}

void open_capture(MainWindow& window, AppState& state) {
  std::optional<std::string_view> notebook;
  if (state.page == PageId::Notes) notebook = state.class_filter;
  state.capture = cap::open_state(state.planner.classes, notebook, class_just_ended(state));
  after_change(window, state, Changed::QuickAdd);
}

void read_capture_text(AppState& state, std::string_view text) {
  if (!state.capture) return;
  cap::read_typed_text(*state.capture, text, state.planner.classes, local_today(),
                       month_first_here());
}

void commit_capture(MainWindow& window, AppState& state) {
  if (!state.capture) return;
  const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  const domain::Instant now = now_ms();
  cap::Commit outcome = cap::commit(*state.capture, local_today(), now, id, clock::to_ms_fn());

  if (auto* refused = std::get_if<cap::Refuse>(&outcome)) {
    state.capture->error.give(refused->message);
    after_change(window, state, Changed::QuickAdd);
    return;
  }
  if (auto* note = std::get_if<cap::SaveNote>(&outcome)) {
    // A note the device refused stays a draft: the editor must not open a note never stored.
    if (auto saved = state.store.notes().save(note->note); !saved) {
      state.capture->error.give(cap::save_failed(saved.error().message()));
      after_change(window, state, Changed::QuickAdd);
      return;
    }
    close_capture(state);
    // The editor opens the note as stored.
    read_back(state, Changed::Notes);
    if (const domain::Note* stored = state.planner.find_note(note->note.id)) {
      // A copy: leaving the note open before may reload the planner.
      const domain::Note opened = *stored;
      if (show_on_notes_page(state, opened)) state.started_note_id = opened.id;
    }
    after_change(window, state, Changed::Notes | Changed::NotesPage | Changed::Page);
    return;
  }
  if (auto* task = std::get_if<cap::SaveTask>(&outcome)) {
    if (auto saved = state.store.tasks().save(task->task, now); !saved) {
      state.capture->error.give(cap::save_failed(saved.error().message()));
      after_change(window, state, Changed::QuickAdd);
      return;
    }
    close_capture(state);
    after_change(window, state, Changed::Tasks | Changed::Page);
  }
}

void capture_return_pressed(MainWindow& window, AppState& state) {
  if (!state.capture) return;
  if (cap::return_adds(*state.capture)) {
    commit_capture(window, state);
    return;
  }
  // A Return that adds nothing while a question or a suggestion waits says why, as a refused Add
  // does; on a blank line it says nothing.
  std::string why = cap::return_refusal(
      cap::build_panel(*state.capture, state.planner.classes, clock::to_ms_fn()));
  if (why.empty()) return;
  state.capture->error.give(std::move(why));
  after_change(window, state, Changed::QuickAdd);
}

}  // namespace quillmark::app
