#pragma once
// The open note and the notebooks: saving (500 ms after the last edit, at once for some actions,
// before another note is opened), the editor's commands, navigation, deleting and links.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "app/features/notes/note_table_edit.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

inline constexpr std::size_t kNoteTitleLimit = 200;  // Unicode scalar values
inline constexpr std::size_t kNoteCountLimit = 400;
// Why a field of the open note is not stored as it stands; the rest of the note still is.
inline constexpr std::string_view kNoteDateRefusal = "Enter a real date as YYYY-MM-DD.";
inline constexpr std::string_view kNoteTitleRefusal = "Keep the title under 200 characters.";
inline constexpr std::string_view kNoteBodyRefusal = "A note can hold up to 20,000 characters.";

// Opens a loaded note in the editor (or the reader).
void open_note(AppState& state, std::size_t index, bool reading);
// Makes `note` the open note's working copy, its saves told from the note as loaded now (none
// stored: a new note).
void take_open_note(AppState& state, domain::Note note);

// Saves the open note; a field that cannot be stored as it stands keeps what is stored of it,
// its refusal (or a failure) written to the note's error line. True when all of it was written.
bool save_note(AppState& state);
// Saves the open note when that is due: it changed and is not a new blank note. A date or body
// that cannot be stored is left to the status line; the rest is written. The error is that of a
// failed write.
std::expected<bool, storage::StorageError> save_open_note(AppState& state);
// Before another note replaces the open one: saves it when due, and refuses (false, with the
// reason on the error line) when it holds edits that could not all be saved.
bool leave_open_note(AppState& state);

// Saves the open note 500 ms after the last call.
void schedule_note_save(const WeakWindow& window, const AppCellRef& cell, AppState& state);

// Window callbacks.
void note_field_edited(const WeakWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& key, const QString& value);
void on_save_note_now(MainWindow& window, AppState& state);
void on_close_note(MainWindow& window, AppState& state);
NoteFormatEdit on_format_note(MainWindow& window, AppState& state, const QString& key,
                              const QString& text, int start, int end);
void on_note_cursor_moved(MainWindow& window, AppState& state, const QString& text, int position);
NoteTableEdit on_note_table_tab(const QString& text, int cursor, bool backwards);
void on_toggle_note_check(MainWindow& window, AppState& state, int index);
void on_set_note_class(MainWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& class_id);
void on_set_note_preview(MainWindow& window, AppState& state, bool on);
void on_search_notes(MainWindow& window, AppState& state, const QString& text);
void on_open_class_notes(MainWindow& window, AppState& state, const QString& id);
void on_set_notes_layout(MainWindow& window, AppState& state, bool widgets);
void on_new_note(MainWindow& window, AppState& state);
// Borrows the state itself, only to look the note up.
void on_open_todays_note(MainWindow& window, const AppCellRef& cell, const QString& class_id,
                         bool look_up);
void on_select_note(MainWindow& window, AppState& state, const QString& id);
void on_delete_note(MainWindow& window, const AppCellRef& cell, AppState& state);
// Opens http, https and mailto links only.
void on_open_note_link(const AppState& state, const QString& link);

// Links a loaded note to a task (none unlinks) and writes it; nothing for an unknown id. The
// outcome of the write, for the task sheet's message line.
std::optional<std::expected<void, storage::StorageError>> link_note_to_task(
    AppState& state, const std::string& note_id, const std::optional<std::string>& task_id);
// Makes `note` the open note of the notes page, all notebooks shown, its search and the note's
// error line empty, no sheet over it. The note open before is left first (saved when due): one
// holding edits that could not all be saved stays open with the reason, and false is returned.
bool show_on_notes_page(AppState& state, domain::Note note);
// The same with a rebuild; nothing without a note.
void open_note(MainWindow& window, AppState& state, const std::optional<domain::Note>& note);

// The class a new note is filed in: the given class while the planner still holds it, else none
// (the Inbox), so a notebook left open after its class was deleted collects no notes for it.
std::string live_class_or_inbox(const AppState& state, const std::string& class_id);

// A new random id, as hyphenated lower-case version-4 UUID text.
std::string new_note_id();

// The body to store for what the editor shows: the editor's text, with the stored no-break
// spaces and line separators kept outside the part that changed (the editor shows them as a
// space and a line feed). Positions are the same in both.
QString body_from_editor(const QString& stored, const QString& shown);

// Positions between the editor (UTF-16 units) and the engine (UTF-8 bytes).
std::size_t byte_offset(const QString& text, int units);
int unit_offset(const std::string& text, std::size_t bytes);

}  // namespace quillmark::app
