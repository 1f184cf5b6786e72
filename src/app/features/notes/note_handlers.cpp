#include "app/features/notes/note_handlers.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include <QUuid>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/window/text/undoable_edit.hpp"
#include "domain/core/record_edit.hpp"
#include "domain/notes/editor.hpp"
#include "domain/notes/markdown.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/notes/reader.hpp"
#include "domain/text/truncate.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/home.hpp"

namespace quillmark::app {
namespace {

constexpr std::chrono::milliseconds kNoteSaveDelay{500};

using domain::Note;

bool blank_note(const Note& note) {
  return domain::is_blank(note.title) && domain::is_blank(note.body);
}

int clamp_int(std::size_t n) {
  return static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<int>::max()));
}

// The open note as it can be stored, and why a field of it cannot be stored as it stands: such a
// field keeps what is stored of it (of a note not stored yet, what of it fits, or today's date),
// so that a refusal stops only that field and the rest is written. A stored value that would be
// refused (one from elsewhere) is no refusal while it stands, or only shrinks.
struct StorableNote {
  Note note;
  std::string refusal;  // the first refused field's; empty when the note is stored as it stands
  bool whole = false;   // nothing of the note can be written
};

StorableNote storable_note(const AppState& state) {
  const Note& open = *state.note_draft;
  const Note* stored = state.planner.find_note(open.id);
  StorableNote out{open, {}};
  const auto refuse = [&](std::string_view reason) {
    if (out.refusal.empty()) out.refusal = std::string(reason);
  };
  if (!parse_note_date(open.date) && (stored == nullptr || open.date != stored->date)) {
    out.note.date = stored != nullptr ? stored->date : format_note_date(local_today());
    refuse(kNoteDateRefusal);
  }
  if (!domain::keeps_to_limit(open.title, stored != nullptr ? stored->title : std::string(),
                              kNoteTitleLimit)) {
    out.note.title = stored != nullptr ? stored->title
                                       : std::string(domain::take_scalars(open.title, kNoteTitleLimit));
    refuse(kNoteTitleRefusal);
  }
  const auto budget = domain::notes::editor::note_budget(open.body);
  if (budget.over_limit &&
      (stored == nullptr ||
       budget.length > domain::notes::editor::note_budget(stored->body).length)) {
    out.note.body = stored != nullptr
                        ? stored->body
                        : domain::truncate_js(open.body, domain::notes::editor::kNoteLimitUnits);
    refuse(kNoteBodyRefusal);
  }
  if (state.planner.notes.size() >= kNoteCountLimit && stored == nullptr) {
    out.refusal = "This planner has reached 400 notes.";
    out.whole = true;
  }
  return out;
}

// Writes what of the open note can be stored, unless nothing of it can. The draft keeps every
// field as typed.
std::expected<void, storage::StorageError> write_open_note(AppState& state, Note written) {
  // The base stands for the open note while both carry the same update time (each write and
  // each opening sets both); a working copy put there any other way is told from the planner's.
  std::optional<Note> before = state.note_base;
  if (!before || before->id != written.id ||
      before->updated_at != state.note_draft->updated_at) {
    before = domain::edit_from(state.planner.find_note(written.id));
  }
  written.updated_at = now_ms();
  auto saved = state.store.notes().save_edit({before, written});
  if (!saved) return std::unexpected(saved.error());
  // The open note now stands on what was stored: what another writer changed comes in, what the
  // student typed stays.
  if (before) *state.note_draft = domain::apply_edit(*before, *state.note_draft, *saved);
  state.note_draft->updated_at = saved->updated_at;
  state.note_base = std::move(*saved);
  read_back(state, Changed::Notes);
  return {};
}

// Where the open note's cursor stands comes with the editor's event: kept for the status line's
// builder, which shows it.
void cursor_in_table(MainWindow* window, AppState& state, bool in_table) {
  state.note_table_cursor = in_table && state.note_draft ? state.note_draft->id : std::string();
  if (window != nullptr) after_change(*window, state, Changed::NoteEditor);
}

// A fresh open note; nothing is written until it has content.
void start_note(AppState& state, std::string class_id, std::optional<std::string> task_id,
                std::string date) {
  Note fresh;
  fresh.id = new_note_id();
  fresh.class_id = std::move(class_id);
  fresh.task_id = std::move(task_id);
  fresh.date = std::move(date);
  fresh.updated_at = now_ms();
  state.note_error.clear();
  state.note_refused.clear();
  state.note_reading = false;
  state.open_note_id = fresh.id;
  take_open_note(state, std::move(fresh));
}

// Whether a refused date or body goes to the note's error line too, or is left to the status line,
// which tells it as the student types.
enum class StatusTells { Nothing, DateAndBody };

// Writes what of the open note can be stored; true when all of it was. The reason a field was
// refused (one the status line tells aside), or the failed write's, goes to the note's error
// line.
std::expected<bool, storage::StorageError> write_or_refuse(AppState& state, StatusTells status) {
  StorableNote storable = storable_note(state);
  if (storable.whole) {
    state.note_error = std::move(storable.refusal);
    return false;
  }
  const Note* stored = state.planner.find_note(storable.note.id);
  const bool unchanged = stored != nullptr && [&] {
    Note same = storable.note;
    same.updated_at = stored->updated_at;
    return same == *stored;
  }();
  if (!unchanged) {
    if (auto written = write_open_note(state, std::move(storable.note)); !written) {
      state.note_error = "Could not save this note: " + written.error().message();
      return std::unexpected(written.error());
    }
  }
  if (storable.refusal.empty()) {
    state.note_error.clear();
    state.note_refused.clear();
    return true;
  }
  const bool told_by_status = status == StatusTells::DateAndBody &&
                              (storable.refusal == kNoteDateRefusal ||
                               storable.refusal == kNoteBodyRefusal);
  if (!told_by_status) {
    state.note_error = std::move(storable.refusal);
  } else {
    if (state.note_error != storable.refusal) state.note_error.clear();
    state.note_refused = std::move(storable.refusal);
  }
  return false;
}

void close_open_note(AppState& state) {
  if (state.note_save) state.note_save->stop();
  state.note_draft.reset();
  state.note_base.reset();
  state.note_refused.clear();
  state.open_note_id.reset();
  state.started_note_id.clear();
}

}  // namespace

std::string live_class_or_inbox(const AppState& state, const std::string& class_id) {
  if (class_id.empty() || class_id == "*") return {};
  return state.planner.find_live_class(class_id) != nullptr ? class_id : std::string();
}

QString body_from_editor(const QString& stored, const QString& shown) {
  // The editor shows a no-break space as a space and a line or paragraph separator as a line
  // feed; outside the part that was edited the stored characters stand.
  const auto [head, tail] = agreement_as_shown(stored, shown);
  if (head == stored.size() && head == shown.size()) return stored;
  return stored.first(head) + shown.mid(head, shown.size() - head - tail) +
         stored.last(tail);
}

std::string new_note_id() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

std::size_t byte_offset(const QString& text, int units) {
  const int clamped = std::clamp(units, 0, static_cast<int>(text.size()));
  return static_cast<std::size_t>(text.first(clamped).toUtf8().size());
}

int unit_offset(const std::string& text, std::size_t bytes) {
  const std::size_t clamped = std::min(bytes, text.size());
  return clamp_int(static_cast<std::size_t>(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(clamped)).size()));
}

void take_open_note(AppState& state, Note note) {
  state.note_base = domain::edit_from(state.planner.find_note(note.id));
  state.note_draft = std::move(note);
}

void open_note(AppState& state, std::size_t index, bool reading) {
  const auto& note = state.planner.notes.at(index);
  state.open_note_id = note.id;
  take_open_note(state, note);
  state.note_refused.clear();
  state.note_reading = reading;
  state.started_note_id.clear();
}

bool save_note(AppState& state) {
  if (!state.note_draft) return false;
  return write_or_refuse(state, StatusTells::Nothing).value_or(false);
}

std::expected<bool, storage::StorageError> save_open_note(AppState& state) {
  if (!state.note_draft) return false;
  const Note& open = *state.note_draft;
  const Note* stored = state.planner.find_note(open.id);
  if (stored != nullptr && *stored == open) return false;
  if (stored == nullptr && blank_note(open)) return false;
  // A date or a body that cannot be stored is told by the status line; the rest is written.
  return write_or_refuse(state, StatusTells::DateAndBody);
}

bool leave_open_note(AppState& state) {
  if (!state.note_draft) return true;
  const Note& open = *state.note_draft;
  const Note* stored = state.planner.find_note(open.id);
  if (stored != nullptr && *stored == open) return true;
  // An untouched new note is simply dropped.
  if (stored == nullptr && blank_note(open)) return true;
  // Anything else must reach the database first: the silent save would skip a note with a bad
  // date or an overfull body, and the edits would go with the working copy.
  return save_note(state);
}

void schedule_note_save(const WeakWindow& window, const AppCellRef& cell, AppState& state) {
  if (!state.note_save) {
    // The debounce lives in the state, so it holds the cell weakly.
    state.note_save = std::make_unique<Debounce>(
        kNoteSaveDelay, [window, weak_cell = std::weak_ptr<AppCell>(cell)] {
          const auto live_cell = weak_cell.lock();
          if (!live_cell) return;
          with_state(window, live_cell, [](MainWindow& w, AppState& s) {
            (void)save_open_note(s);
            after_change(w, s, Changed::Notes | Changed::NotesPage);
          });
        });
  }
  state.note_save->start();
}

void note_field_edited(const WeakWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& key, const QString& value) {
  if (!state.note_draft) return;
  if (key == u"title") {
    state.note_draft->title = value.toStdString();
  } else if (key == u"body") {
    state.note_draft->body =
        body_from_editor(QString::fromStdString(state.note_draft->body), value).toStdString();
  } else if (key == u"date") {
    state.note_draft->date = value.toStdString();
  } else {
    return;
  }
  // A refusal is told once while it stands: the field made storable, its next refusal is news.
  const Note& typed = *state.note_draft;
  if ((state.note_refused == kNoteDateRefusal && parse_note_date(typed.date)) ||
      (state.note_refused == kNoteBodyRefusal &&
       !domain::notes::editor::note_budget(typed.body).over_limit))
    state.note_refused.clear();
  // Back to what is stored: a save refused for the text that was there no longer applies.
  const Note* stored = state.planner.find_note(state.note_draft->id);
  const bool stale_error =
      !state.note_error.empty() && stored != nullptr && *stored == *state.note_draft;
  if (stale_error) state.note_error.clear();
  cursor_in_table(window.get(), state, false);
  if (stale_error && window.get() != nullptr)
    after_change(*window.get(), state, Changed::NotesPage);
  schedule_note_save(window, cell, state);
}

void on_save_note_now(MainWindow& window, AppState& state) {
  save_note(state);
  after_change(window, state, Changed::Notes | Changed::NotesPage);
}

void on_close_note(MainWindow& window, AppState& state) {
  if (state.note_draft) {
    const bool keep =
        !blank_note(*state.note_draft) || state.planner.find_note(state.note_draft->id) != nullptr;
    if (keep) save_note(state);
  }
  if (state.note_error.empty()) {
    close_open_note(state);
    state.class_filter = "*";
  }
  after_change(window, state, Changed::Notes | Changed::NotesPage);
}

NoteFormatEdit on_format_note(MainWindow& window, AppState& state, const QString& key,
                              const QString& shown, int start, int end) {
  const QString text =
      state.note_draft ? body_from_editor(QString::fromStdString(state.note_draft->body), shown)
                       : shown;
  const std::string body = text.toStdString();
  const std::size_t from = byte_offset(text, start);
  const std::size_t to = byte_offset(text, end);
  const bool in_table = domain::notes::editor::in_table(body, to);
  NoteFormatEdit result;
  if (const auto format = domain::notes::editor::Format::parse(key.toStdString())) {
    const auto change = domain::notes::editor::apply(body, from, to, *format);
    if (state.note_draft) state.note_draft->body = change.text;
    result.text = QString::fromStdString(change.text);
    result.start = unit_offset(change.text, change.selection_start);
    result.end = unit_offset(change.text, change.selection_end);
    result.applied = true;
  }
  cursor_in_table(&window, state, in_table);
  return result;
}

void on_note_cursor_moved(MainWindow& window, AppState& state, const QString& text, int position) {
  cursor_in_table(&window, state,
                  domain::notes::editor::in_table(text.toStdString(), byte_offset(text, position)));
}

NoteTableEdit on_note_table_tab(const QString& text, int cursor, bool backwards) {
  const std::string body = text.toStdString();
  const auto change = domain::notes::editor::table_tab(body, byte_offset(text, cursor), backwards);
  if (!change) return {};
  NoteTableEdit result;
  result.body = QString::fromStdString(change->text);
  result.start = unit_offset(change->text, change->selection_start);
  result.cursor = unit_offset(change->text, change->selection_end);
  result.handled = true;
  return result;
}

void on_toggle_note_check(MainWindow& window, AppState& state, int index) {
  if (index >= 0 && state.note_draft) {
    if (auto body = domain::notes::reader::toggle_check(state.note_draft->body,
                                                        static_cast<std::size_t>(index))) {
      state.note_draft->body = std::move(*body);
      save_note(state);
    }
  }
  after_change(window, state, Changed::Notes | Changed::NotesPage);
}

void on_set_note_class(MainWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& class_id) {
  if (state.note_draft) {
    state.note_draft->class_id = class_id.toStdString();
    // A class change is an edit like any other: the autosave writes it.
    schedule_note_save(WeakWindow(&window), cell, state);
  }
  after_change(window, state, Changed::NotesPage);
}

void on_set_note_preview(MainWindow& window, AppState& state, bool on) {
  state.note_reading = on;
  after_change(window, state, Changed::NotesPage);
}

void on_search_notes(MainWindow& window, AppState& state, const QString& text) {
  state.notes_search = text.toStdString();
  after_change(window, state, Changed::NotesSearch);
}

void on_open_class_notes(MainWindow& window, AppState& state, const QString& id) {
  state.class_filter = id.toStdString();
  after_change(window, state, Changed::NotesPage);
}

void on_set_notes_layout(MainWindow& window, AppState& state, bool widgets) {
  const std::string value = widgets ? "widgets" : "covers";
  state.notes_layout = value;
  if (auto saved = state.store.device_settings().save("notes.layout", value); !saved) {
    report_storage_error(saved.error());
  }
  after_change(window, state, Changed::NotesPage);
}

void on_new_note(MainWindow& window, AppState& state) {
  if (leave_open_note(state)) {
    start_note(state, live_class_or_inbox(state, state.class_filter), std::nullopt,
               format_note_date(local_today()));
  }
  after_change(window, state, Changed::NotesPage);
}

void on_open_todays_note(MainWindow& window, const AppCellRef& cell, const QString& class_id,
                         bool look_up) {
  std::optional<std::string> found;
  if (look_up) {
    auto state = cell->borrow();
    const Note* note =
        domain::todays_note(state->planner.notes, class_id.toStdString(), local_today());
    if (note != nullptr) found = note->id;
  }
  // Each of these borrows the state itself.
  window.invoke_open_class_notes(class_id);
  if (found) {
    window.invoke_select_note(QString::fromStdString(*found));
  } else {
    window.invoke_new_note();
  }
}

void on_select_note(MainWindow& window, AppState& state, const QString& id) {
  if (leave_open_note(state)) {
    close_open_note(state);
    if (const Note* n = state.planner.find_live_note(id.toStdString())) {
      take_open_note(state, *n);
      state.open_note_id = n->id;
    }
    state.note_error.clear();
    state.note_reading = false;
  }
  after_change(window, state, Changed::NotesPage);
}

void on_delete_note(MainWindow& window, const AppCellRef& cell, AppState& state) {
  if (!state.note_draft) return;
  const Note open = *state.note_draft;
  if (state.planner.find_note(open.id) == nullptr) {
    close_open_note(state);
    after_change(window, state, Changed::NotesPage);
    return;
  }
  const domain::Instant now = now_ms();
  if (auto deleted = state.store.notes().soft_delete(open.id, now); !deleted) {
    state.note_error = "Could not delete this note: " + deleted.error().message();
    after_change(window, state, Changed::NotesPage);
    return;
  }
  close_open_note(state);
  UndoEntry entry;
  entry.id = open.id;
  entry.label = domain::notes::note_title(open) + " deleted";
  entry.created_at = now;
  entry.kind = UndoKind::NoteDeleted;
  remember_undo(window, cell, state, std::move(entry), Changed::Notes);
}

void on_open_note_link(const AppState& state, const QString& link) {
  const auto href = domain::notes::markdown::safe_href(link.toStdString());
  if (!href || !state.adapters.links) return;
  if (auto opened = state.adapters.links->open(*href); !opened) {
    std::fprintf(stderr, "QuillMark could not open %s: %s\n", href->c_str(),
                 opened.error().c_str());
  }
}

std::optional<std::expected<void, storage::StorageError>> link_note_to_task(
    AppState& state, const std::string& note_id, const std::optional<std::string>& task_id) {
  if (state.planner.find_note(note_id) == nullptr) return std::nullopt;
  const auto link = task_id ? std::optional<std::string_view>(*task_id) : std::nullopt;
  if (auto saved = state.store.notes().set_task_link(note_id, link, now_ms(), true); !saved) {
    return std::unexpected(saved.error());
  }
  return std::expected<void, storage::StorageError>{};
}

bool show_on_notes_page(AppState& state, domain::Note note) {
  state.notes_search.clear();
  state.class_filter = "*";
  state.page = PageId::Notes;
  state.sheet = SheetId::None;
  state.open_task_id.reset();
  // Edits that cannot be saved keep their note open, with the reason showing.
  if (!leave_open_note(state)) return false;
  close_open_note(state);
  state.note_error.clear();
  state.note_reading = false;
  state.open_note_id = note.id;
  take_open_note(state, std::move(note));
  return true;
}

void open_note(MainWindow& window, AppState& state, const std::optional<domain::Note>& note) {
  if (!note) return;
  show_on_notes_page(state, *note);
  // Leaving the note open before may have saved it.
  after_change(window, state, Changed::Notes | Changed::NotesPage | Changed::Page);
}

}  // namespace quillmark::app
