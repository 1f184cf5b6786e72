#include "app/features/notes/note_handlers.hpp"

#include <algorithm>
#include <chrono>

#include "app/after_change.hpp"
#include "app/clock.hpp"
#include "app/scheduler.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kNoteSaveDelay{500};

}  // namespace

void open_note(AppState& state, std::size_t index, bool reading) {
  const auto& note = state.planner.notes.at(index);
  state.open_note_id = note.id;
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
    return;
  }
  if (!state.note_save) {
    // The debounce lives in the state, so it holds the cell weakly.
    state.note_save = std::make_unique<Debounce>(
        kNoteSaveDelay, [window, weak_cell = std::weak_ptr<AppCell>(cell)] {
          const auto live_cell = weak_cell.lock();
          if (!live_cell) return;
          with_state(window, live_cell, [](MainWindow& w, AppState& s) {
            if (auto saved = save_open_note(s); !saved) report_storage_error(saved.error());
            after_change(w, s, Changed::Notes);
          });
        });
  }
  state.note_save->start();
}

std::expected<bool, storage::StorageError> save_open_note(AppState& state) {
  if (!state.note_draft) return false;
  auto& draft = *state.note_draft;
  auto& notes = state.planner.notes;
  const auto stored = std::find_if(notes.begin(), notes.end(),
                                   [&](const domain::Note& n) { return n.id == draft.id; });
  if (stored == notes.end()) {
    if (domain::is_blank(draft.title) && domain::is_blank(draft.body)) return false;
  } else if (*stored == draft) {
    return false;
  }
  const auto now = now_ms();
  auto written = draft;
  written.updated_at = now;
  if (auto saved = state.store.notes().save(written); !saved) return std::unexpected(saved.error());
  draft.updated_at = now;
  if (stored == notes.end()) {
    notes.insert(notes.begin(), draft);
  } else {
    *stored = draft;
  }
  return true;
}

}  // namespace quillmark::app
