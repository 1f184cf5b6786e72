#pragma once
// Note edits: the open note's draft, saved 500 ms after the last edit.

#include <cstddef>
#include <expected>

#include <QString>

#include "app/handler_support.hpp"

namespace quillmark::app {

// Opens a loaded note in the editor (or the reader).
void open_note(AppState& state, std::size_t index, bool reading);
// A title or body edit of the open note; the save follows 500 ms after the last edit.
void note_field_edited(const WeakWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& key, const QString& value);
// Saves the open note when it differs from the stored copy (a new, blank note is not saved).
// True when something was written.
std::expected<bool, storage::StorageError> save_open_note(AppState& state);

}  // namespace quillmark::app
