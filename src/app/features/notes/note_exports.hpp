#pragma once
// The open note out of the planner: a Word document where the user chooses, and a printable page
// opened in the browser. Both take the working copy, so unsaved edits are included.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "app/core/handler_support.hpp"

namespace quillmark::app {

// The note's display title with every character but ASCII letters, digits, "-" and space made "_".
std::string export_file_stem(const domain::Note& note);

// The folder for the program's temporary files: made readable by the owner alone, and refused
// when it is a link, someone else's, or open to others.
std::expected<std::filesystem::path, std::string> private_temp_dir(
    const std::filesystem::path& parent);
// Writes a new file (mode 0600) that must not exist yet; a link in its place is refused.
std::expected<void, std::string> write_new_file(const std::filesystem::path& path,
                                                std::string_view bytes);
// Replaces the file at `path` with the bytes through a new file beside it renamed into place, so a
// failed write leaves the old file whole and a link at `path` is replaced, not followed.
std::expected<void, std::string> replace_file(const std::filesystem::path& path,
                                              std::string_view bytes);

void on_export_note_word(MainWindow& window, AppState& state);
// Writes the page, then opens it off the UI thread; a failed open is reported on the note later.
void on_print_note(MainWindow& window, const AppCellRef& cell, AppState& state);

}  // namespace quillmark::app
