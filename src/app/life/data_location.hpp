#pragma once
// Where the planner's base database lives: `QUILLMARK_DB` when set, else "quillmark.sqlite" in the
// per-user data directory, which is created owner-only.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/environment/environment.hpp"

namespace quillmark::app {

// Names the per-user data directory and the secret store's service. (The notifier and the login
// item name the program by its desktop entry id.)
inline constexpr std::string_view kStorageIdentifier = "app.quillmark.QuillMark";
inline constexpr std::string_view kBaseDatabaseName = "quillmark.sqlite";

// $XDG_DATA_HOME (when absolute) or ~/.local/share, then the storage identifier; "." when no
// home directory can be found.
std::filesystem::path default_data_directory(const Environment& env);

// Creates `dir` and every missing parent with mode 0700 (the planner is private to its user).
// The error is "could not create {dir}: {reason}".
std::expected<void, std::string> create_private_directory(const std::filesystem::path& dir);

struct BaseDatabase {
  std::filesystem::path path;
  std::string warning;  // a directory that could not be made; start-up goes on
};

// The base database path. An empty `QUILLMARK_DB` is refused: SQLite would open a temporary
// database for it and drop everything at exit.
std::expected<BaseDatabase, std::string> choose_base_database(const Environment& env);

// The directory of the instance guard: the base file's directory ("." when it has none) unless
// another user may write there; then a folder named after the base file's path in this user's
// runtime directory ($XDG_RUNTIME_DIR) when that is the user's alone. A shared directory with no
// such runtime directory is returned as it is, and the claim refuses it.
std::filesystem::path guard_directory(const std::filesystem::path& base, const Environment& env);

}  // namespace quillmark::app
